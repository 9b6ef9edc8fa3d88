/*
 * Draws the messages page: it creates the fonts, sets common variable 5 to -42, queues a set of
 * messages in a play presentation and redraws them for frames 0 to nFrame. Each pass clears to
 * colour 16 first, so the image left is frame nFrame's. Every message starts from At's text at a
 * block position and is then changed field by field for its case. The fonts are released after the
 * presentation's scope ends.
 */
#include "tools/ddcard/messages_page.h"

#include <string>

#include "app/scenes/presentation/play_presentation.h"
#include "app/scenes/presentation/play_screen_env.h"
#include "platform/dd/fill.h"
#include "platform/dd/screen_surfaces.h"
#include "records/save/save_data.h"
#include "tools/ddcard/fonts_page.h"

namespace {

// Base for every message: a text of position mode 7 at block (bx, by) with m_nStay 1 and duration
// mode 1, which callers change afterwards.
cMessageSetup At(const std::string& text, int32_t bx, int32_t by) {
  cMessageSetup s;
  s.m_nKind = kMessageText;
  s.m_strText = text;
  s.m_nPosMode = 7;
  s.m_nBlockX = bx;
  s.m_nBlockY = by;
  s.m_nStay = 1;
  s.m_nDurationMode = 1;
  return s;
}

void ShowAll(cPlayPresentation& p, const cPlayScreenEnv& env) {
  p.ShowMessage(At("メッセージ", 1, 1), env);
  // The "\n" splits the framed window's text into two lines.
  cMessageSetup framed = At("枠つきの窓\n二行目", 1, 3);
  framed.m_nWindow = 1;
  p.ShowMessage(framed, env);
  cMessageSetup waiting = At("進行キー待ち", 1, 6);
  waiting.m_nWindow = 1;
  waiting.m_nDurationMode = 0;
  p.ShowMessage(waiting, env);
  cMessageSetup icon = At("", 12, 2);
  icon.m_nKind = kMessageIcon;
  icon.m_nIconSource = 2;
  icon.m_nDurationMode = 2;
  icon.m_nDurationFrames = 30;
  p.ShowMessage(icon, env);
  // The notice copies the icon's settings, including duration mode 2 for 30 frames, and moves two
  // blocks to the right.
  cMessageSetup notice = icon;
  notice.m_nKind = kMessageNotice;
  notice.m_nBlockX = 14;
  p.ShowMessage(notice, env);
  const struct {
    const char* text;
    int32_t x, y;
  } edges[] = {{"左端", -5, 200}, {"右端", 639, 200}, {"上端", 300, 5}, {"下端", 300, 479}};
  for (const auto& edge : edges) {
    cMessageSetup inside = At(edge.text, 0, 0);
    inside.m_nOffsetX = edge.x;
    inside.m_nOffsetY = edge.y;
    inside.m_nKeepInside = 1;
    p.ShowMessage(inside, env);
  }
  cMessageSetup expanded = At("#C5_4Z", 1, 9);
  expanded.m_nExpand = 1;
  p.ShowMessage(expanded, env);
  cMessageSetup empty = At("", 1, 11);
  empty.m_nWindow = 1;
  p.ShowMessage(empty, env);
}

}  // namespace

void DrawMessagesPage(const cSystemData& settings, int32_t nFrame) {
  CreateCardFonts(settings);
  // This is set before the messages are shown so that the expanded "#C5_4Z" reads -42.
  g_SaveData.m_Vars.CheckedVectorAt(5) = -42;
  {
    cPlayPresentation presentation;
    const cPlayScreenEnv env;
    ShowAll(presentation, env);
    // The loop runs nFrame+1 times, and each pass repaints the whole screen before drawing the
    // messages.
    for (int32_t frame = 0; frame <= nFrame; ++frame) {
      DDFillRect(&g_SDBackBuffer, 0, 0, 640, 480, 16);
      presentation.DrawMessages(&g_SDBackBuffer, 0, env);
    }
  }
  ReleaseCardFonts();
}
