#pragma once
// cMessageObj: one message of the play screen: a text (rendered once into its
// own surface of Off_Msg), a graphic's icon or the notice icon, placed by the
// screen, the stage, a chara or the hero, shown until the advance key, until
// the stage ends or for a number of frames.
//
//   cMessageObj message(setup, env);      // text measured, surface made, rendered
//   while (message.Draw(&g_SDBackBuffer, 0, env) == 0) {}   // once a frame
//
// A text message's surface is its own element of Off_Msg (and g_MsgBmp): the
// message keeps its address, which never moves, and removes it when it ends
// (or on ReleaseSurface). Kind 0 (a game wait) draws nothing and counts its
// frames.

#include <cstdint>
#include <string>

#include "stage/services/message_setup.h"

struct BITMAPDATA;
struct DDSURFACEDATA;
struct cPlayScreenEnv;

// The largest side of a message's surface: a text of thousands of lines (a
// damaged file) would otherwise ask for gigabytes, and nothing past this can
// reach the screen from a place the editor can set.
inline constexpr int32_t kMessageSurfaceMax = 4096;

// Frames of a message's opening window.
inline constexpr int32_t kMessageOpeningFrames = 10;

enum eMessageKind : int32_t { kMessageWait = 0, kMessageText = 1, kMessageIcon = 2, kMessageNotice = 3 };

class cMessageObj {
 public:
  DDSURFACEDATA* m_lpSurface = nullptr;  // in Off_Msg (text messages only)
  BITMAPDATA* m_lpBitmap = nullptr;      // in g_MsgBmp
  int32_t m_nKind = 0;
  std::string m_strText;    // as shown, escapes expanded
  std::string m_strSource;  // as given
  int32_t m_nIconSource = 0;
  int32_t m_nIconIndex = 0;
  int32_t m_nIconCell = 0;
  int32_t m_bExpand = 0;
  int32_t m_bReEvaluate = 0;
  int32_t m_nPeriod = 0;
  int32_t m_bWindow = 0;
  int32_t m_nPosMode = 0;
  int32_t m_nBlockX = 0;
  int32_t m_nBlockY = 0;
  int32_t m_nOffsetX = 0;
  int32_t m_nOffsetY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_bKeepInside = 0;
  int32_t m_nDurationMode = 0;  // 0 until the advance key, 1 until the stage ends, 2 timed
  int32_t m_bStay = 0;
  int32_t m_bLatched = 0;
  int32_t m_nLatchedX = 0;
  int32_t m_nLatchedY = 0;
  int32_t m_nCmdValue1 = 0;  // shown with its message ID
  int32_t m_nCmdValue2 = 0;  // the message ID
  int32_t m_nCharaId = 0;
  int32_t m_nRemaining = 0;
  int32_t m_bCountWhileFrozen = 0;
  int32_t m_bOpening = 0;
  double m_dOpening = 0;
  int32_t m_nHandle = 0;  // the presentation's name for it, 0 none

  cMessageObj() = default;
  cMessageObj(const cMessageSetup& setup, const cPlayScreenEnv& env) { Setup(setup, 0, env); }
  cMessageObj(const cMessageObj&) = delete;
  cMessageObj& operator=(const cMessageObj&) = delete;

  // Takes the values; a text is expanded when asked, measured and rendered,
  // into the surface it already has when bKeepSurface is set (the size must
  // be the same), else into a new one appended to Off_Msg.
  void Setup(const cMessageSetup& setup, int32_t bKeepSurface, const cPlayScreenEnv& env);
  // One frame; 1 when the message has ended (its surface is gone then).
  int32_t Draw(DDSURFACEDATA* lpDstSD, int32_t bFrozen, const cPlayScreenEnv& env);

  void CreateSurface();
  // A surface of the message's size before index of Off_Msg (appended at or
  // past its end).
  void CreateSurfaceAt(int32_t index);
  // Palette 0, then the text with font 1 at (1, 1), framed with the window flag.
  void Render(DDSURFACEDATA* lpSD);
  // Out of Off_Msg and g_MsgBmp; nothing without one.
  void ReleaseSurface();
  // The place of its surface in Off_Msg; -1 without one.
  int32_t SurfaceIndex() const;

  // The text's size as it would be measured now (cut to the surface limit).
  static void MeasureText(int32_t* lpWidth, int32_t* lpHeight, const std::string& text);

  // This frame's screen position (latched and kept inside as asked): Draw's
  // placing step. False when there is none to draw at: a position mode
  // outside the table, or (*lpGone) the followed chara has gone.
  bool Place(int32_t* x, int32_t* y, bool* lpGone, const cPlayScreenEnv& env);

 private:
  int32_t End();
};
