/*
 * Writes the whole sample project into one folder: it makes the folder, then writes the data
 * files, pictures, blend tables, sounds and music in turn, and the && chain stops at the first
 * writer that fails.
 */
#include "tools/sample/sample_project.h"

#include "tools/sample/audio/sample_music.h"
#include "tools/sample/audio/sample_sounds.h"
#include "tools/sample/data/sample_data_files.h"
#include "tools/sample/pictures/blend_tables.h"
#include "tools/sample/pictures/sample_pictures.h"
#include "tools/sample/project_files.h"

bool WriteSampleProject(const std::filesystem::path& folder, std::string& error) {
  cProjectFiles files(folder);
  const bool written = files.MakeFolder("") && WriteSampleDataFiles(files) && WriteSamplePictures(files) &&
                       WriteSampleBlendTables(files) &&
                       WriteSampleSounds(files) && WriteSampleMusic(files);
  if (!written) {
    // The files object's own error is preferred; the generic message covers a writer that failed
    // while the files object still reports Ok.
    error = files.Ok() ? "the project data could not be saved" : files.Error();
    return false;
  }
  error.clear();
  return true;
}
