#pragma once
// A copy of the sample with one of its stages changed: the prepare step of
// GamerunFixture::Run that builds the sample's stage, edits it and writes it
// over the copy's numbered stage file (data\stg4\NAME.stg4_000).
//
//   Run("flies", script, options, true, WithStage("w01-1", [](cStageData& s) { ... }));

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/palette/common_palette.h"
#include "records/record/record_file.h"
#include "records/script/validate_context.h"
#include "records/stage/stage_data.h"
#include "support/temp_dir.h"
#include "tools/sample/data/sample_database.h"
#include "tools/sample/data/sample_palette.h"
#include "tools/sample/data/sample_stages.h"

inline std::function<void(const std::filesystem::path& project)> WithStage(
    const std::string& name, const std::function<void(cStageData&)>& edit) {
  return [name, edit](const std::filesystem::path& project) {
    const cDatabase database = BuildSampleDatabase();
    const cValidateContext context = SampleValidateContext(database);
    const cValidateContextScope scope(context);
    // The stage's parts are checked against the loaded common palette while
    // it is saved: the sample's, as the program will load it.
    const cCommonPalette palette = BuildSamplePalette();
    const cCommonPalette loaded = g_CommonPalette;
    g_CommonPalette = palette;
    const std::string path = "data\\stg4\\" + name + ".stg4_000";
    bool found = false;
    for (auto& sample : BuildSampleStages(palette)) {
      if (sample.strPath != path) continue;
      found = true;
      edit(sample.stage);
      const std::vector<uint8_t> image = SaveRecordImage(sample.stage);
      WriteFileBytes(project / "data" / "stg4" / (name + ".stg4_000"), std::string(image.begin(), image.end()));
    }
    g_CommonPalette = loaded;
    ASSERT_TRUE(found) << path << " is no stage of the sample";
  };
}
