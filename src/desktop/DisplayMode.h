#pragma once

#include <memory>
#include <vector>

namespace desktop {

// Switches the display mode of the primary screen and puts it back.
class DisplayModeSwitcher
{
public:
    enum class Test { CanSet, CannotSet, RestartNeeded };

    virtual ~DisplayModeSwitcher() = default;

    // Whether a mode of w x h pixels at depth bits per pixel could be set now.
    virtual Test test(int w, int h, int depth) = 0;
    // Sets the mode. The mode in use before the first successful switch is kept
    // so that restore() can go back to it exactly.
    virtual bool apply(int w, int h, int depth) = 0;
    // Goes back to the mode kept by apply(); with none kept, sets w x h as apply() does.
    virtual bool restore(int w, int h, int depth) = 0;
};

// The X RandR extension on an X11 session. Anything else (Wayland, offscreen,
// a build without RandR) answers CannotSet and never changes the display.
class XRandrDisplayModeSwitcher final : public DisplayModeSwitcher
{
public:
    XRandrDisplayModeSwitcher();
    ~XRandrDisplayModeSwitcher() override;
    XRandrDisplayModeSwitcher(const XRandrDisplayModeSwitcher &) = delete;
    XRandrDisplayModeSwitcher &operator=(const XRandrDisplayModeSwitcher &) = delete;

    Test test(int w, int h, int depth) override;
    bool apply(int w, int h, int depth) override;
    bool restore(int w, int h, int depth) override;

    struct SavedMode;

private:
    // Sets the output to w x h; with remember, the first switch keeps the mode before it.
    bool switchTo(int w, int h, int depth, bool remember);
    std::unique_ptr<SavedMode> m_saved;
};

// Records every call and answers what the test sets.
class FakeDisplayModeSwitcher final : public DisplayModeSwitcher
{
public:
    enum class Kind { Test, Apply, Restore };
    struct Call
    {
        Kind kind = Kind::Test;
        int width = 0;
        int height = 0;
        int depth = 0;
        bool operator==(const Call &) const = default;
    };

    Test testAnswer = Test::CanSet;
    bool applyResult = true;
    bool restoreResult = true;
    std::vector<Call> calls;

    Test test(int w, int h, int depth) override;
    bool apply(int w, int h, int depth) override;
    bool restore(int w, int h, int depth) override;
};

} // namespace desktop
