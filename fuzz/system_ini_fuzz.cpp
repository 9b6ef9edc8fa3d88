// Arbitrary bytes as System.ini under a key list made from the input: the
// project's ten names, their case variants, empty and long names, duplicates
// and extra entries. Whatever the bytes, the parse ends with 0 or 1, gives the
// same record twice, and leaves FreeStage either as it was or a 2..259-byte path
// that none of a value's terminators or a trailing CR could have reached.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ini/system_ini.h"
#include "records/settings/ini_key.h"

namespace {

constexpr std::array<const char*, 12> kNames = {
    "Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache", "DD_FontCache",
    "DD_VideoStretch", "ShowFps", "FreeStage", "English", "direct3d", "Exit"};

cVector<cIniKey> KeysFrom(FuzzedDataProvider& input) {
  cVector<cIniKey> keys;
  const int count = input.ConsumeIntegralInRange<int>(0, 14);
  for (int i = 0; i < count; ++i) {
    std::string name;
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: name = kNames[static_cast<std::size_t>(i) % kNames.size()]; break;
      case 1: name = kNames[input.ConsumeIntegralInRange<std::size_t>(0, kNames.size() - 1)]; break;
      case 2: name = input.ConsumeRandomLengthString(16); break;
      default: name.assign(input.ConsumeIntegralInRange<std::size_t>(kIniPartMax - 2, kIniPartMax + 2), 'K');
    }
    keys.push_back(NumberIniKey(std::move(name), 0));
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const cVector<cIniKey> keys = KeysFrom(input);
  const std::string file = input.ConsumeRemainingBytesAsString();

  cSystemIni first;
  first.FreeStage = "before";
  const int result = ParseSystemIni(file, first, keys);
  if (result != 0 && result != 1) std::abort();

  cSystemIni second;
  second.FreeStage = "before";
  if (ParseSystemIni(file, second, keys) != result || !(second == first)) std::abort();

  const std::string& stage = first.FreeStage;
  if (stage != "before") {
    if (stage.size() < kIniFreeStageMin || stage.size() > kIniFreeStageMax) std::abort();
    if (stage.back() == '\r' || stage.find_first_of(std::string(" \t/\n\0", 5)) != std::string::npos) {
      std::abort();
    }
  }
  return 0;
}
