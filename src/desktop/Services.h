#pragma once

#include "desktop/DisplayMode.h"
#include "desktop/Keyboard.h"
#include "desktop/Screen.h"

namespace desktop {

// The display-mode switcher and keyboard layout the program uses: the real
// ones unless a test has put others in their place.
DisplayModeSwitcher &displayModeSwitcher();
KeyboardLayout &keyboardLayout();
// nullptr goes back to the real service. The caller keeps ownership.
void setDisplayModeSwitcher(DisplayModeSwitcher *switcher);
void setKeyboardLayout(KeyboardLayout *layout);

// The keyboard layout switch the windows make when they open, and its undo at exit.
bool activateKeyboardLayout(const QString &layoutId);
bool restoreKeyboardLayout();

// For tests: fakes in place of every platform service and a pretended screen,
// all put back when it goes out of scope.
class FakePlatform final
{
public:
    explicit FakePlatform(const ScreenInfo &screen = ScreenInfo::make(800, 600));
    ~FakePlatform();
    FakePlatform(const FakePlatform &) = delete;
    FakePlatform &operator=(const FakePlatform &) = delete;

    void setScreen(const ScreenInfo &screen);

    FakeDisplayModeSwitcher display;
    FakeKeyboardLayout keyboard;
};

} // namespace desktop
