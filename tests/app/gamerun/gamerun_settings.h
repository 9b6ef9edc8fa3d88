#pragma once
// A copy of the sample whose settings differ from the sample's: the prepare
// step of GamerunFixture::Run that writes them as the copy's data\System.dat.
//
//   Run("shown", script, options, true, WithSettings([](cSystemData& s) { s.m_bPauseHideStage = 0; }));

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/record/record_file.h"
#include "records/script/validate_context.h"
#include "records/settings/system_data.h"
#include "support/temp_dir.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/data/sample_settings.h"

inline std::function<void(const std::filesystem::path& project)> WithSettings(
    const std::function<void(cSystemData&)>& edit) {
  return [edit](const std::filesystem::path& project) {
    const cDatabase database = BuildSampleDatabase();
    const cValidateContext context = SampleValidateContext(database);
    const cValidateContextScope scope(context);
    cSystemData settings = BuildSampleSettings();
    settings.SetBgmCount(database.m_Bgms.VectorSize());
    edit(settings);
    const std::vector<uint8_t> image = SaveRecordImage(settings);
    WriteFileBytes(project / "data" / "System.dat", std::string(image.begin(), image.end()));
  };
}
