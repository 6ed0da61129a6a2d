// JUCE looks up the window-manager atoms without creating them; a bare X server
// with no window manager has none, and a desktop window then dies with BadAtom.
// Creating them on a connection held open for the run avoids that. The object is
// static, so it exists before the test environment starts JUCE and is closed
// after JUCE has shut down. Compiled into the executables that open windows.
#include <X11/Xlib.h>

#include <initializer_list>

namespace
{
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        if (display == nullptr)
            return;

        for (const auto* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                 "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE"})
            XInternAtom (display, name, False);

        XSync (display, False);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    Display* display = XOpenDisplay (nullptr);
};

const WindowManagerAtoms atoms;
} // namespace
