#include "app/ini/system_ini.h"

#include <limits>
#include <vector>

#include "core/path/host_path.h"
#include "records/io/file_image.h"
#include "records/settings/ini_key.h"

cSystemIni g_SystemIni;

namespace {

// One key or value as read: the first kIniPartMax bytes, and whether more came.
class cIniPart {
 public:
  void Add(char c) {
    if (m_strText.size() < kIniPartMax) {
      m_strText.push_back(c);
    } else {
      m_bOverlong = true;
    }
  }
  void Clear() {
    m_strText.clear();
    m_bOverlong = false;
  }
  const std::string& Text() const { return m_strText; }
  bool Overlong() const { return m_bOverlong; }

 private:
  std::string m_strText;
  bool m_bOverlong = false;
};

// atoi's reading of a value without its undefined overflow: the leading digits
// after white space and an optional sign, held to the int32 range.
int32_t IniValueToInt(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || (value[i] >= '\t' && value[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  // Counted towards the magnitude's limit, which is one more on the negative side.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (value[i] - '0');
    if (magnitude >= limit) {
      magnitude = limit;
      break;
    }
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t* NumberField(cSystemIni& ini, int32_t position) {
  switch (position) {
    case kIniKeyDirect3D: return &ini.Direct3D;
    case kIniKeyWindowMode: return &ini.WindowMode;
    case kIniKeyBpp: return &ini.Bpp;
    case kIniKeyVSync: return &ini.VSync;
    case kIniKeyD3DFontCache: return &ini.D3D_FontCache;
    case kIniKeyDDFontCache: return &ini.DD_FontCache;
    case kIniKeyDDVideoStretch: return &ini.DD_VideoStretch;
    case kIniKeyShowFps: return &ini.ShowFps;
    case kIniKeyEnglish: return &ini.English;
    default: return nullptr;
  }
}

void StoreValue(cSystemIni& ini, const cVector<cIniKey>& keys, const cIniPart& key,
                const cIniPart& value) {
  // A key cut short could equal a project key it only begins with.
  if (key.Overlong()) return;
  const int32_t count = keys.VectorSize();
  for (int32_t position = 0; position < count; ++position) {
    if (keys.CheckedVectorAt(position).m_strKey != key.Text()) continue;
    if (position == kIniKeyFreeStage) {
      // A CRLF file leaves the line's CR on the value; a path never ends in one.
      std::string_view path = value.Text();
      while (!path.empty() && path.back() == '\r') path.remove_suffix(1);
      if (!value.Overlong() && path.size() >= kIniFreeStageMin && path.size() <= kIniFreeStageMax) {
        ini.FreeStage.assign(path);
      }
    } else if (int32_t* field = NumberField(ini, position)) {
      *field = IniValueToInt(value.Text());
    }
    return;
  }
}

}  // namespace

void LoadIniDefaults(cSystemIni& ini, const cVector<cIniKey>& keys) {
  ini.Direct3D = keys.CheckedVectorAt(kIniKeyDirect3D).m_nDefault;
  ini.WindowMode = keys.CheckedVectorAt(kIniKeyWindowMode).m_nDefault;
  ini.Bpp = keys.CheckedVectorAt(kIniKeyBpp).m_nDefault;
  ini.VSync = keys.CheckedVectorAt(kIniKeyVSync).m_nDefault;
  ini.D3D_FontCache = keys.CheckedVectorAt(kIniKeyD3DFontCache).m_nDefault;
  ini.DD_FontCache = keys.CheckedVectorAt(kIniKeyDDFontCache).m_nDefault;
  ini.DD_VideoStretch = keys.CheckedVectorAt(kIniKeyDDVideoStretch).m_nDefault;
  ini.ShowFps = keys.CheckedVectorAt(kIniKeyShowFps).m_nDefault;
  ini.FreeStage = keys.CheckedVectorAt(kIniKeyFreeStage).m_strDefault;
  // The project's default for English is never used: the dialogs start in Japanese.
  ini.English = 0;
}

int ParseSystemIni(std::string_view bytes, cSystemIni& ini, const cVector<cIniKey>& keys) {
  std::size_t at = 0;
  cIniPart key;
  cIniPart value;
  for (int32_t parts = 0; parts < kIniMaxParts; ++parts) {
    key.Clear();
    bool hasValue = false;
    for (;;) {
      if (at >= bytes.size()) return 0;
      const char c = bytes[at++];
      if (c == ' ' || c == '\t' || c == '\r') continue;
      if (c == '\0') return 1;
      if (c == '\n') {
        if (!key.Overlong() && key.Text() == "Exit") return 1;
        break;
      }
      if (c == '=') {
        hasValue = true;
        break;
      }
      key.Add(c);
    }
    if (!hasValue) continue;
    value.Clear();
    for (;;) {
      if (at >= bytes.size()) return 0;
      const char c = bytes[at++];
      if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == '\0') break;
      value.Add(c);
    }
    StoreValue(ini, keys, key, value);
  }
  return 1;
}

int ReadSystemIni(std::string_view path, cSystemIni& ini, const cVector<cIniKey>& keys) {
  const std::string hostPath = ResolveDataPath(path);
  std::vector<uint8_t> bytes;
  if (hostPath.empty() || ReadFileImage(hostPath, bytes) != eFileRead::Ok) return 0;
  return ParseSystemIni(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        ini, keys);
}
