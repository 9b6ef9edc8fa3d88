// The presentation's answers to the stage's requests: message and picture
// handles and ID look-ups, the surfaces they keep in the scene lists, the
// effect list, and the reset of a new stage.

#include "app/scenes/presentation/play_presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/scene_surfaces.h"
#include "core/log/report_log.h"
#include "core/mesbox/mesbox.h"
#include "platform/dd/fill.h"
#include "platform/dd/palette.h"
#include "records/database/database.h"
#include "support/temp_dir.h"
#include "tests/app/scenes/presentation/presentation_world.h"
#include "tools/sample/media/bmp_writer.h"

namespace {

class PlayPresentationTest : public PresentationWorld {
 protected:
  // The picture table is saved because MakePictures replaces it.
  void SetUp() override {
    PresentationWorld::SetUp();
    savedPictures_ = g_Database.m_Pictures;
  }
  void TearDown() override {
    // The presentation goes first, releasing its surfaces before the picture table is restored and
    // the base fixture tears down.
    presentation_.reset();
    g_Database.m_Pictures = savedPictures_;
    PresentationWorld::TearDown();
  }

  // Picture entries 1 (40 x 20) and 2 (16 x 16) from files, 3 a file that
  // is not there.
  void MakePictures(int32_t bpp) {
    // The palette is copied from g_Palette so that an 8-bit file and a 24-bit one show the same
    // colours.
    cPalette256 palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
      palette[i] = {g_Palette[i].peRed, g_Palette[i].peGreen, g_Palette[i].peBlue};
    }
    g_Database.m_Pictures.assign(4, cPicture());
    // Writes an image of one colour at the depth asked for and points entry n at it.
    const auto write = [&](int32_t n, int32_t w, int32_t h, uint8_t colour) {
      const std::string name = "picture" + std::to_string(n) + ".bmp";
      const cIndexedImage image(w, h, colour);
      std::vector<uint8_t> bytes;
      if (bpp == 8) {
        bytes = EncodeBmp8(image, palette);
      } else {
        cRgbImage rgb(w, h);
        for (int32_t y = 0; y < h; ++y) {
          for (int32_t x = 0; x < w; ++x) rgb.Set(x, y, palette[colour]);
        }
        bytes = EncodeBmp24(rgb);
      }
      WriteFileBytes(files_.path() / name, std::string(bytes.begin(), bytes.end()));
      g_Database.m_Pictures.CheckedVectorAt(n).m_strFile = files_.file(name);
    };
    write(1, 40, 20, 70);
    write(2, 16, 16, 71);
    // Entry 3 names a file that is never written.
    g_Database.m_Pictures.CheckedVectorAt(3).m_strFile = files_.file("missing.bmp");
  }

  // Command value 1 is the use-ID flag and value 2 the ID.
  static cMessageSetup Text(const std::string& text, int32_t useId = 0, int32_t id = 0) {
    cMessageSetup s;
    s.m_nKind = kMessageText;
    s.m_strText = text;
    s.m_nPosMode = 7;
    s.m_nStay = 1;
    s.m_nDurationMode = 1;
    s.m_nCmdValue1 = useId;
    s.m_nCmdValue2 = id;
    return s;
  }
  static PICTUREREQUEST Picture(int32_t n, int32_t useId = 0, int32_t id = 0, int32_t percent = 100) {
    PICTUREREQUEST r;
    r.nPicture = n;
    r.nPosMode = 3;
    r.nPercent = percent;
    r.nDurationMode = 1;
    r.bUseId = useId;
    r.nId = id;
    return r;
  }
  // The texts of the message list in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const cMessageObj& m : presentation_->m_MessageList) out.push_back(m.m_strText);
    return out;
  }
  std::vector<int32_t> PictureHandles() const {
    std::vector<int32_t> out;
    for (const cPictureObj& p : presentation_->m_PictureList) out.push_back(p.m_nHandle);
    return out;
  }
  // Each picture keeps one surface in g_PictureSD and one entry in g_PictureBmp, so the three
  // lengths must match.
  bool PictureListsInStep() const {
    return presentation_->m_PictureList.size() == g_PictureSD.size() && g_PictureSD.size() == g_PictureBmp.size();
  }

  TempDir files_;
  cVector<cPicture> savedPictures_;
  std::unique_ptr<cPlayPresentation> presentation_ = std::make_unique<cPlayPresentation>();
};

// Handles count up from 1 across all shows. Showing an existing ID again with a text of the same
// size reuses the message, its handle and its surface. A different size gives a new handle at the
// same list place.
TEST_F(PlayPresentationTest, MessagesByHandleAndId) {
  OpenDisplay(kAllModes[0]);
  cPlayPresentation& p = *presentation_;
  EXPECT_EQ(p.ShowMessage(Text("before"), env_), 1);
  const int32_t idMessage = p.ShowMessage(Text("abc", 1, 7), env_);
  EXPECT_EQ(idMessage, 2);
  EXPECT_EQ(p.ShowMessage(Text("after"), env_), 3);
  DDSURFACEDATA* lpSurface = std::next(p.m_MessageList.begin())->m_lpSurface;

  // The same ID and size: the same message, handle and surface.
  EXPECT_EQ(p.ShowMessage(Text("xyz", 1, 7), env_), idMessage);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"before", "xyz", "after"}));
  EXPECT_EQ(std::next(p.m_MessageList.begin())->m_lpSurface, lpSurface);
  EXPECT_EQ(Off_Msg.size(), 3u);
  // The shown message is the one the latest ShowMessage returned, here the reused handle 2.
  EXPECT_EQ(p.ShownMessage(), idMessage);

  // Another size: a new message at its place, its old surface gone.
  EXPECT_EQ(p.ShowMessage(Text("longer text", 1, 7), env_), 4);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"before", "longer text", "after"}));
  EXPECT_EQ(Off_Msg.size(), 3u);
  EXPECT_EQ(std::next(p.m_MessageList.begin())->m_nHandle, 4);

  // Not found: appended. An ID without the use-ID flag is not looked up.
  EXPECT_EQ(p.ShowMessage(Text("id 8", 1, 8), env_), 5);
  EXPECT_EQ(p.ShowMessage(Text("no id", 0, 8), env_), 6);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"before", "longer text", "after", "id 8", "no id"}));

  // Unknown IDs and handles, such as 99 and the second RemoveMessage(1), change nothing.
  // RemoveShownMessage removes handle 6, the last one shown.
  p.RemoveMessageById(7);
  p.RemoveMessageById(99);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"before", "after", "id 8", "no id"}));
  EXPECT_EQ(Off_Msg.size(), 4u);
  p.RemoveMessage(1);
  p.RemoveMessage(1);
  p.RemoveShownMessage();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"after", "id 8"}));
  EXPECT_EQ(Off_Msg.size(), 2u);
  EXPECT_EQ(g_MsgBmp.size(), 2u);
}

// The timed message ends after its one frame. It was the shown message, so RemoveShownMessage
// afterwards must not remove another.
TEST_F(PlayPresentationTest, EndedShownMessageRemovesNothingElse) {
  OpenDisplay(kAllModes[0]);
  cPlayPresentation& p = *presentation_;
  p.ShowMessage(Text("stays"), env_);
  cMessageSetup timed = Text("timed");
  timed.m_nDurationMode = 2;
  timed.m_nDurationFrames = 1;
  p.ShowMessage(timed, env_);
  for (int32_t i = 0; i < 3; ++i) p.DrawMessages(&world_->dst, 0, env_);
  EXPECT_EQ(Texts(), std::vector<std::string>{"stays"});
  p.RemoveShownMessage();
  EXPECT_EQ(Texts(), std::vector<std::string>{"stays"});
  EXPECT_EQ(Off_Msg.size(), 1u);
}

// A wait message makes no surface and draws nothing. It stays in the list for its four frames and
// is removed on the fifth draw.
TEST_F(PlayPresentationTest, GameWaitDrawsNothingForItsFrames) {
  OpenDisplay(kAllModes[0]);
  cPlayPresentation& p = *presentation_;
  cMessageSetup wait;
  wait.m_nKind = kMessageWait;
  wait.m_nDurationMode = 2;
  wait.m_nDurationFrames = 4;
  wait.m_nPosMode = 1;  // a chara that is not there: the wait still counts
  wait.m_nCharaId = 9999;
  p.ShowMessage(wait, env_);
  EXPECT_TRUE(Off_Msg.empty());
  for (int32_t i = 0; i < 4; ++i) {
    p.DrawMessages(&world_->dst, 0, env_);
    EXPECT_EQ(p.m_MessageList.size(), 1u) << i;
  }
  EXPECT_EQ(Drawn(0, 0, 640, 480), 0);
  p.DrawMessages(&world_->dst, 0, env_);
  EXPECT_TRUE(p.m_MessageList.empty());
}

TEST_F(PlayPresentationTest, EffectsAppendedAndCleared) {
  cPlayPresentation& p = *presentation_;
  // Entry 1 must exist, or both requests would be bad numbers.
  g_Database.m_Effects.resize(std::max<std::size_t>(g_Database.m_Effects.size(), 2));
  EFFECTREQUEST e;
  e.nEffect = 1;
  p.AddEffect(e);
  p.AddHitEffect(1, DRECT{0, 0, 31, 31}, DRECT{0, 0, 31, 31}, 1, 0, 0);
  ASSERT_EQ(p.m_EffectList.size(), 2u);
  EXPECT_EQ(p.m_EffectList.back().m_dX, 0);
  p.ClearEffects();
  EXPECT_TRUE(p.m_EffectList.empty());
}

// Runs in the default mode and at 8 bits, with pictures written at the matching depth.
TEST_F(PlayPresentationTest, PicturesByHandleIdAndFile) {
  for (const cDisplayMode& mode : {kAllModes[0], cDisplayMode{0, 8, 0}}) {
    SCOPED_TRACE(mode.Name());
    OpenDisplay(mode);
    MakePictures(mode.nBpp);
    presentation_ = std::make_unique<cPlayPresentation>();
    cPlayPresentation& p = *presentation_;
    EXPECT_EQ(p.ShowPicture(Picture(1), env_), 1);
    EXPECT_EQ(p.ShowPicture(Picture(1, 1, 5), env_), 2);
    EXPECT_EQ(p.ShowPicture(Picture(2), env_), 3);
    ASSERT_EQ(g_PictureSD.size(), 3u);
    // The second surface belongs to picture 1 at handle 2.
    DDSURFACEDATA* lpSecond = &*std::next(g_PictureSD.begin());
    EXPECT_EQ(lpSecond->nWidth, 40);
    DDFillSurface(lpSecond, 72);  // marks the surface: a reload would lose it

    // The same ID and file: the surface stays, the picture is set up anew.
    EXPECT_EQ(p.ShowPicture(Picture(1, 1, 5, 50), env_), 4);
    // Same ID and same file: handle 4 takes the second slot, the surface keeps its 72 marks, and
    // the new 50 % gives a width of 20 from 40.
    EXPECT_EQ(PictureHandles(), (std::vector<int32_t>{1, 4, 3}));
    EXPECT_EQ(&*std::next(g_PictureSD.begin()), lpSecond);
    EXPECT_EQ(PixelAt(*lpSecond, 0, 0), Pixel(72));
    EXPECT_EQ(std::next(p.m_PictureList.begin())->m_nWidth, 20);

    // Another file: loaded again at the same place.
    EXPECT_EQ(p.ShowPicture(Picture(2, 1, 5), env_), 5);
    EXPECT_EQ(PictureHandles(), (std::vector<int32_t>{1, 5, 3}));
    // The other file is loaded into the same slot, 16 wide.
    EXPECT_EQ(std::next(g_PictureSD.begin())->nWidth, 16);
    EXPECT_TRUE(PictureListsInStep());

    // HidePicture and RemovePicture ignore handles not in the list (6, a second 1, and 0). Each
    // one that matches removes the picture together with its surface.
    p.HidePicture(6);
    EXPECT_EQ(PictureHandles(), (std::vector<int32_t>{1, 5, 3}));
    p.RemovePicture(1);
    p.RemovePicture(1);
    p.RemovePicture(0);
    EXPECT_EQ(PictureHandles(), (std::vector<int32_t>{5, 3}));
    p.HidePicture(5);
    EXPECT_EQ(PictureHandles(), std::vector<int32_t>{3});
    EXPECT_TRUE(PictureListsInStep());
    // Only picture 2's 16-wide surface is left.
    EXPECT_EQ(g_PictureSD.front().nWidth, 16);

    p.ClearPictures();
    EXPECT_TRUE(p.m_PictureList.empty());
    EXPECT_TRUE(PictureListsInStep());
    presentation_.reset();
    CloseDisplay();
  }
}

// The front picture (handle 1) is at level 1, at block 2, so x 64. The timed one (handle 2) is at
// level 0 at (0, 0). A level-0 draw shows only the 40 x 20 picture, and a level-1 draw only the 16
// x 16 one.
TEST_F(PlayPresentationTest, DrawPicturesByLevel) {
  OpenDisplay(kAllModes[0]);
  MakePictures(32);
  cPlayPresentation& p = *presentation_;
  PICTUREREQUEST front = Picture(2);
  front.nLevel = 1;
  front.nBlockX = 2;
  PICTUREREQUEST timed = Picture(1);
  timed.nDurationMode = 2;
  timed.nFrames = 1;
  p.ShowPicture(front, env_);
  p.ShowPicture(timed, env_);
  p.DrawPictures(&world_->dst, 0, 0, env_);
  EXPECT_EQ(Drawn(0, 0, 640, 480), 40 * 20);
  EXPECT_EQ(Drawn(0, 0, 40, 20), 40 * 20);
  p.DrawPictures(&world_->dst, 1, 0, env_);
  EXPECT_EQ(Drawn(64, 0, 16, 16), 16 * 16);
  p.DrawPictures(&world_->dst, 0, 1, env_);
  EXPECT_EQ(PictureHandles(), (std::vector<int32_t>{1, 2})) << "a frozen frame does not count";
  // An unfrozen draw counts the timed picture's one frame, which removes it and its surface.
  p.DrawPictures(&world_->dst, 0, 0, env_);
  EXPECT_EQ(PictureHandles(), std::vector<int32_t>{1});
  EXPECT_TRUE(PictureListsInStep());
  EXPECT_EQ(g_PictureSD.front().nWidth, 16);
}

// A picture goes to video memory unless it is scaled without video stretch; then its copy is kept
// in system memory.
TEST_F(PlayPresentationTest, PictureMemoryInDirectDraw) {
  // This display reports no video memory (0 of 0): that counts as enough.
  EXPECT_FALSE(IsVideoMemoryLow());
  OpenDisplay({0, 32, 1});
  MakePictures(32);
  cPlayPresentation& p = *presentation_;
  struct Case {
    int32_t percent, bVideoStretch, bSystemMemory;
  };
  for (const Case& c : {Case{100, 0, 0}, Case{50, 0, 1}, Case{50, 1, 0}, Case{100, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.percent << "%, video stretch " << c.bVideoStretch);
    env_.graphics.bVideoStretch = c.bVideoStretch;
    p.ShowPicture(Picture(1, 0, 0, c.percent), env_);
    // Each show appends, so back() is this request's picture.
    EXPECT_EQ(g_PictureBmp.back().bSystemMemory, c.bSystemMemory);
  }
  env_.graphics = cGraphicEnv();
}

TEST_F(PlayPresentationTest, PictureThatCannotBeLoaded) {
  OpenDisplay(kAllModes[0]);
  MakePictures(32);
  std::vector<std::string> boxes;
  // Message boxes are answered at once and their texts recorded.
  SetMesBoxAnswerer([&boxes](const std::string& text, const std::string&, unsigned) {
    boxes.push_back(text);
    return 1;
  });
  ASSERT_EQ(OpenReportLog(files_.file("report.txt").c_str()), 1);
  cPlayPresentation& p = *presentation_;
  p.ShowPicture(Picture(1, 1, 5), env_);
  TakeCloseRequests();
  // A picture that cannot be loaded returns 0 and raises a close request. Shown with ID 5, it also
  // removes the picture that already holds that ID.
  EXPECT_EQ(p.ShowPicture(Picture(3), env_), 0);
  EXPECT_EQ(p.ShowPicture(Picture(3, 1, 5), env_), 0) << "the picture of that ID goes too";
  EXPECT_EQ(TakeCloseRequests(), 2);
  EXPECT_TRUE(p.m_PictureList.empty());
  EXPECT_TRUE(PictureListsInStep());
  // The box and the report log both carry the file's path followed by the failure text.
  const std::string expected = files_.file("missing.bmp") + " 読み込み失敗！";
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find(expected), std::string::npos) << boxes[0];
  EXPECT_NE(ReadFileBytes(files_.path() / "report.txt").find(expected), std::string::npos);
  // Restores an answerer that records nothing.
  SetMesBoxAnswerer([](const std::string&, const std::string&, unsigned) { return 1; });
}

// Reset empties the three lists and the message and picture surface lists. It sets the screen
// effect number to 0, makes the screen colour inactive and sets its previous alpha to 255.
TEST_F(PlayPresentationTest, ResetEmptiesEverything) {
  OpenDisplay(kAllModes[0]);
  MakePictures(32);
  cPlayPresentation& p = *presentation_;
  p.ShowMessage(Text("a"), env_);
  p.ShowMessage(Text("b", 1, 2), env_);
  p.ShowPicture(Picture(1), env_);
  p.m_EffectList.emplace_back();
  p.SetScreenColor({255, 0, 0, 50, 0, 0, 0, 0});
  p.m_ScrEffect.m_nEffect = 1;
  p.Reset();
  EXPECT_EQ(p.m_ScrEffect.m_nEffect, 0);
  EXPECT_TRUE(p.m_MessageList.empty());
  EXPECT_TRUE(p.m_EffectList.empty());
  EXPECT_TRUE(p.m_PictureList.empty());
  EXPECT_TRUE(Off_Msg.empty());
  EXPECT_TRUE(g_MsgBmp.empty());
  EXPECT_TRUE(g_PictureSD.empty());
  EXPECT_EQ(p.m_ScreenColor.m_bActive, 0);
  EXPECT_EQ(p.m_ScreenColor.m_nPrevAlpha, 255);
  // Handles go on counting: an old handle never names a new object.
  EXPECT_EQ(p.ShowMessage(Text("c"), env_), 3);
}

// Destroying the presentation releases every message and picture surface it kept.
TEST_F(PlayPresentationTest, DestroyingReleasesTheSurfaces) {
  OpenDisplay(kAllModes[0]);
  MakePictures(32);
  presentation_->ShowMessage(Text("a"), env_);
  presentation_->ShowPicture(Picture(2), env_);
  presentation_.reset();
  EXPECT_TRUE(Off_Msg.empty());
  EXPECT_TRUE(g_PictureSD.empty());
  EXPECT_TRUE(g_PictureBmp.empty());
}

}  // namespace
