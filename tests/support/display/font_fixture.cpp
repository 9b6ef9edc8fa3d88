/*
 * Builds a world for font tests: a display in one mode, the test palette with entry 0 as the
 * transparent colour, box glyph faces in place of font files, and three surfaces. The constructor
 * writes a 26-cell symbol sheet and a plain window background as BMP files into a temporary
 * folder, loads them at the display's depth, then fills the destination with the ground. The
 * checks compare each destination pixel with the text colour as the destination stores it and with
 * the ground value read back after the fill. The destructor resets the glyph face factory.
 */
#include "support/display/font_fixture.h"

#include "platform/dd/box_glyph_face.h"
#include "platform/dd/fill.h"
#include "platform/dd/glyph_draw.h"
#include "platform/dd/glyph_face.h"
#include "platform/dd/palette.h"
#include "platform/dd/palette_load.h"
#include "platform/dd/surface_create.h"
#include "platform/dd/surface_from_file.h"
#include "tools/sample/media/bmp_writer.h"

namespace {

// The picture as the display's depth loads it: palette indices at 8 bits,
// their test-palette colours otherwise.
void LoadFontFixturePicture(DDSURFACEDATA& sd, const TempDir& files, const std::string& name, const cIndexedImage& image,
                 int32_t bpp) {
  // The BMP palette copies the current g_Palette, so the test palette must already be set; the
  // constructor sets it before loading.
  cPalette256 palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = {g_Palette[i].peRed, g_Palette[i].peGreen, g_Palette[i].peBlue};
  std::vector<uint8_t> bytes;
  if (bpp == 8) {
    bytes = EncodeBmp8(image, palette);
  } else {
    // Above 8 bits the indices are expanded to their palette colours and written as a 24-bit file,
    // which carries the colours themselves.
    cRgbImage rgb(image.nWidth, image.nHeight);
    for (int32_t y = 0; y < image.nHeight; ++y) {
      for (int32_t x = 0; x < image.nWidth; ++x) rgb.Set(x, y, palette[image.At(x, y)]);
    }
    bytes = EncodeBmp24(rgb);
  }
  WriteFileBytes(files.path() / name, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(DDCreateSurfaceFromFile(&sd, files.file(name).c_str(), 1, bpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0),
            kCreateOk)
      << name;
}

}  // namespace

cFontWorld::cFontWorld(const cDisplayMode& mode, int32_t dstWidth, int32_t dstHeight) : display_(mode) {
  // Without a display no surfaces are made, and ok() reports false.
  if (!display_.ok()) return;
  SetTestPalette();
  // Palette entry 0 is the transparent colour, as start-up makes it (at 8 bits
  // the key is the index itself).
  if (mode.nBpp == 8 && mode.bDirect3D == 0) {
    g_dwColorKey = 0;
  } else {
    DDSetTransmit(255, 0, 255);
  }
  SetGlyphFaceFactory([](const char*, int32_t height) { return MakeBoxGlyphFace(height); });
  // The cells sit side by side, and column x gets colour kFontFirstSymbolColour + x / 16, so x =
  // 40 (cell 2) gets 32.
  cIndexedImage sheet(26 * kFontCell, kFontCell);
  for (int32_t x = 0; x < sheet.nWidth; ++x) {
    for (int32_t y = 0; y < kFontCell; ++y) sheet.Set(x, y, static_cast<uint8_t>(kFontFirstSymbolColour + x / kFontCell));
  }
  LoadFontFixturePicture(symbols, files_, "Symbol.bmp", sheet, mode.nBpp);
  LoadFontFixturePicture(window, files_, "Window.bmp", cIndexedImage(640, 64, 3), mode.nBpp);
  EXPECT_TRUE(DDCreateSurface(&dst, dstWidth, dstHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  ClearDestination();
}

cFontWorld::~cFontWorld() { SetGlyphFaceFactory({}); }

void cFontWorld::CreateFont(Font& font, int32_t fontCache, bool withSymbols) {
  ASSERT_TRUE(font.Create("test face", 0, 16, kFontCell, kFontCell, kFontTextColour, &window, 1, kFontFrameColour,
                          withSymbols ? &symbols : nullptr, fontCache));
}

void cFontWorld::ClearDestination() {
  DDFillSurface(&dst, kGround);
  // The ground is read back rather than taken as kGround, because PixelAt returns the value in the
  // store's own format for the mode.
  ground = PixelAt(dst, 0, 0);
}

// The colour passed is the opaque ARGB of entry 241 as SetTestPalette builds it: red 241, green
// 255 - 241 = 14, and blue 241 * 7 wrapped to 151.
uint32_t cFontWorld::TextPixel() { return TextPixelOf(&dst, kFontTextColour, 0xFF000000u | 0xF10E97u); }

::testing::AssertionResult cFontWorld::OnlyTextOrGround(int32_t* textPixels) {
  const uint32_t text = TextPixel();
  *textPixels = 0;
  for (int32_t y = 0; y < dst.nHeight; ++y) {
    for (int32_t x = 0; x < dst.nWidth; ++x) {
      const uint32_t p = PixelAt(dst, x, y);
      // Text pixels are counted until the first pixel that is neither text nor ground. That pixel
      // fails with its position and hex value, and the count stays partial.
      if (p == text) {
        ++*textPixels;
      } else if (p != ground) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << p;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

bool cFontWorld::TextIn(int32_t x, int32_t y, int32_t w, int32_t h) {
  const uint32_t text = TextPixel();
  for (int32_t yy = y; yy < y + h; ++yy) {
    for (int32_t xx = x; xx < x + w; ++xx) {
      // Pixels of the box outside the destination are skipped, so a box partly off the surface
      // checks only the part that lies on it.
      if (xx >= 0 && yy >= 0 && xx < dst.nWidth && yy < dst.nHeight && PixelAt(dst, xx, yy) == text) return true;
    }
  }
  return false;
}
