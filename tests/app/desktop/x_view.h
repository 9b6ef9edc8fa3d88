#pragma once
// What a desktop test sees of the X server, through its own Xlib connection:
// windows by title and their geometry, their pixels, the keyboard's owner,
// and keys and pointer moves typed through XTest as a person does.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// Last: Xlib's macros (Status, None, Bool ...) would rename the project's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;

// What the test sees of the X server.
class cXView {
 public:
  explicit cXView(const std::string& display) : m_pDisplay(XOpenDisplay(display.c_str())) {
    // A window that went away between two calls is an error the test expects;
    // Xlib's own handler would end the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~cXView() {
    if (m_pDisplay != nullptr) XCloseDisplay(m_pDisplay);
  }
  cXView(const cXView&) = delete;
  cXView& operator=(const cXView&) = delete;

  bool Ok() const { return m_pDisplay != nullptr; }

  // The server draws a patterned root; black makes "nothing drawn yet" plain.
  void BlackRoot() {
    const Window root = DefaultRootWindow(m_pDisplay);
    XSetWindowBackground(m_pDisplay, root, BlackPixel(m_pDisplay, DefaultScreen(m_pDisplay)));
    XClearWindow(m_pDisplay, root);
    XSync(m_pDisplay, False);
  }

  // A window with the title as its _NET_WM_NAME, a top-level one or one a
  // window manager's frame holds; 0 when none.
  Window FindTitled(const std::string& title, Window under = 0, int depth = 2) {
    if (under == 0) under = DefaultRootWindow(m_pDisplay);
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_pDisplay, under, &rootOut, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      if (Title(children[i]) == title) found = children[i];
      else if (depth > 1) found = FindTitled(title, children[i], depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  Window Root() const { return DefaultRootWindow(m_pDisplay); }

  // The window that has the keyboard (PointerRoot: whichever the pointer is
  // over; 0: none).
  Window KeyboardOwner() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_pDisplay, &focus, &revert);
    return focus;
  }

  // A shown top-level window of the size, without a window manager's frame;
  // 0 when none.
  Window FindShown(int width, int height) {
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_pDisplay, Root(), &rootOut, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      const cGeometry g = Geometry(children[i]);
      if (g.viewable && g.width == width && g.height == height) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // Whether a window manager keeping the desktop conventions runs: the root
  // names its check window, which names itself.
  bool HasWindowManager() {
    const Atom check = XInternAtom(m_pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    const Window child = NamedWindow(Root(), check);
    return child != 0 && NamedWindow(child, check) == child;
  }

  // The whole screen as a binary PPM, for a person to look at.
  void SaveScreen(const fs::path& file) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_pDisplay, Root(), &attributes);
    XImage* image = XGetImage(m_pDisplay, Root(), 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return;
    std::string ppm = "P6\n" + std::to_string(attributes.width) + " " + std::to_string(attributes.height) + "\n255\n";
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        ppm += {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF), static_cast<char>(p & 0xFF)};
      }
    }
    XDestroyImage(image);
    WriteFileBytes(file, ppm);
  }

  struct cGeometry {
    bool viewable = false;
    int x = 0, y = 0, width = 0, height = 0;
  };
  cGeometry Geometry(Window window) {
    cGeometry g;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(m_pDisplay, window, &attributes) == 0) return g;
    g.viewable = attributes.map_state == IsViewable;
    g.width = attributes.width;
    g.height = attributes.height;
    Window child = 0;
    XTranslateCoordinates(m_pDisplay, window, DefaultRootWindow(m_pDisplay), 0, 0, &g.x, &g.y, &child);
    return g;
  }

  // The window as the screen shows it: the frame a window manager put it in
  // (its outer edge, border included), or the window itself without one.
  cGeometry Outer(Window window) {
    for (;;) {
      Window rootOut = 0, parent = 0;
      Window* children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(m_pDisplay, window, &rootOut, &parent, &children, &count) == 0) return cGeometry{};
      if (children != nullptr) XFree(children);
      if (parent == rootOut || parent == 0) break;
      window = parent;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(m_pDisplay, window, &attributes) == 0) return cGeometry{};
    cGeometry g;
    g.viewable = attributes.map_state == IsViewable;
    g.x = attributes.x;
    g.y = attributes.y;
    g.width = attributes.width + 2 * attributes.border_width;
    g.height = attributes.height + 2 * attributes.border_width;
    return g;
  }

  // Whether any pixel of the rectangle of the window is not black; -1 when it
  // could not be read.
  int AnyDrawn(Window window, int x, int y, int width, int height) {
    XImage* image = XGetImage(m_pDisplay, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    int drawn = 0;
    for (int py = 0; py < height && drawn == 0; ++py) {
      for (int px = 0; px < width; ++px) {
        if ((XGetPixel(image, px, py) & 0xFFFFFFu) != 0) {
          drawn = 1;
          break;
        }
      }
    }
    XDestroyImage(image);
    return drawn;
  }

  // One dot of the window as RGB; -1 when it could not be read.
  long DotAt(Window window, int x, int y) {
    XImage* image = XGetImage(m_pDisplay, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    const long dot = static_cast<long>(XGetPixel(image, 0, 0) & 0xFFFFFFu);
    XDestroyImage(image);
    return dot;
  }

  // The window's 640 x 480 picture, one RGB value a dot; empty when it could
  // not be read.
  std::vector<uint32_t> Picture(Window window) {
    XImage* image = XGetImage(m_pDisplay, window, 0, 0, 640, 480, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<uint32_t> picture;
    picture.reserve(640 * 480);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) picture.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFu));
    }
    XDestroyImage(image);
    return picture;
  }

  // Whether the server types and moves the pointer for its clients.
  bool HasXTest() {
    int event = 0, error = 0, major = 0, minor = 0;
    return XTestQueryExtension(m_pDisplay, &event, &error, &major, &minor) != 0;
  }

  // A key pressed and let go as a person does, to whichever window has the
  // keyboard; then a pause, as between two keys typed.
  void Type(KeySym key) {
    const KeyCode code = XKeysymToKeycode(m_pDisplay, key);
    XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
    XSync(m_pDisplay, False);
    usleep(100000);
    XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
    XSync(m_pDisplay, False);
    usleep(120000);
  }

  void MovePointer(int x, int y) {
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
    XSync(m_pDisplay, False);
  }

  // A drag with the first button while a key is held, from one point of the
  // screen to another in small steps, as a person moves a window under a
  // window manager (Alt and the button anywhere in it).
  void DragWith(KeySym key, int fromX, int fromY, int toX, int toY) {
    const KeyCode code = XKeysymToKeycode(m_pDisplay, key);
    MovePointer(fromX, fromY);
    usleep(100000);
    XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    XSync(m_pDisplay, False);
    usleep(100000);
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
      MovePointer(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
      usleep(30000);
    }
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
    XSync(m_pDisplay, False);
  }

  // A window moved by another client, as a tool moves it where no window
  // manager runs.
  void Move(Window window, int x, int y) {
    XMoveWindow(m_pDisplay, window, x, y);
    XSync(m_pDisplay, False);
  }

  // Who has the keyboard and which windows are shown, for a failure's message.
  std::string KeyboardAndWindows(Window game) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_pDisplay, &focus, &revert);
    std::string text = "keyboard: ";
    if (focus == game) text += "the game window";
    else if (!Title(focus).empty()) text += "the window \"" + Title(focus) + "\"";
    else if (focus == Root() || focus == PointerRoot) text += "the root window";
    else if (focus == 0) text += "nobody";
    else text += "window " + std::to_string(focus);
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_pDisplay, Root(), &rootOut, &parent, &children, &count) != 0) {
      for (unsigned int i = 0; i < count; ++i) {
        const cGeometry g = Geometry(children[i]);
        if (!g.viewable) continue;
        text += "; shown: " + std::to_string(g.width) + " x " + std::to_string(g.height) + " at " +
                std::to_string(g.x) + ", " + std::to_string(g.y);
        if (!Title(children[i]).empty()) text += " \"" + Title(children[i]) + "\"";
      }
    }
    if (children != nullptr) XFree(children);
    return text;
  }

  // The close box's message, as a window manager sends it.
  void SendDelete(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_pDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_pDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_pDisplay, window, False, NoEventMask, &event);
    XSync(m_pDisplay, False);
  }

  // What another client does to a window it does not own (a window manager's
  // kill of the window alone, a tool's window close).
  void Destroy(Window window) {
    XDestroyWindow(m_pDisplay, window);
    XSync(m_pDisplay, False);
  }

 private:
  std::string Title(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(m_pDisplay, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_pDisplay, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(m_pDisplay, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
      title.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) XFree(data);
    return title;
  }

  Window NamedWindow(Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(m_pDisplay, window, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr && items == 1) {
      named = *reinterpret_cast<const Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return named;
  }

  Display* m_pDisplay;
};
