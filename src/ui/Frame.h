#pragma once

#include "core/layout/ReaderFont.h"

#include <QString>

class QMdiSubWindow;
class QMenu;
class QWidget;

namespace core::layout {
class LayoutStore;
}
namespace core::host {
class YieldHost;
}

namespace ui {

class StatusBar;

// The main window's caption at rest, and the title a document window puts there.
QString mainCaption();  // "مكتبة الزمركي - الشاشة الرئيسية"
QString programTitle(); // "مكتبة الزمركي " (with its trailing blank)

// What the windows reach of the main window frmMdi: its status bar and
// caption, the options they read, and its document area. The main window
// implements it and hands it to every window it creates; a test gives a
// small stand-in.
class Frame
{
public:
    virtual ~Frame() = default;

    // The main status bar sbr and the main caption.
    virtual StatusBar &sbr() = 0;
    virtual void setMainCaption(const QString &caption) = 0;
    // Panels 2 to 5 emptied and the main caption put back.
    void clear_status();
    // A panel's text; panels count from 1.
    void setPanel(int index, const QString &text);

    // Colouring of marked text (italween), read at the moment of use.
    virtual bool showColours() const = 0;

    // What a window takes as it opens.
    virtual core::layout::ReaderFont readerFont() const = 0;
    virtual bool no_rescale() const = 0;
    // The record of proportional resizing, one per window class, for the whole run.
    virtual core::layout::LayoutStore &layoutStore() = 0;
    // The host the window's long runs yield through.
    virtual core::host::YieldHost &yieldHost() = 0;

    // Shows a window in the document area and returns its frame; a window
    // added here is deleted, with its frame, when it is closed.
    virtual QMdiSubWindow *addDocument(QWidget *window) = 0;
    // The widget of the active document window, or nullptr.
    virtual QWidget *activeDocument() const = 0;
    // The popup menu the readers show (ika).
    virtual QMenu *readerPopup() = 0;
};

// What a long piece of work is doing, told in panel 2 of the main status
// bar while it lasts; at the end the panel gets back the text it had,
// unless something else was written there meanwhile.
class PanelProgress final
{
public:
    explicit PanelProgress(Frame &frame);
    ~PanelProgress();
    PanelProgress(const PanelProgress &) = delete;
    PanelProgress &operator=(const PanelProgress &) = delete;

    void show(const QString &text);

private:
    Frame &m_frame;
    QString m_before;
    QString m_shown;
};

// A document window of the main window: the main window's one activation
// handler calls activate() when it becomes the active document window.
class DocumentWindow
{
public:
    virtual ~DocumentWindow() = default;
    virtual void activate() = 0;
};

// What the main window reads from a reader: the collection of texts and the
// popup copy.
class ReaderText
{
public:
    virtual ~ReaderText() = default;
    virtual QString shownText() const = 0;    // the text of box `hadith` as shown
    virtual QString selectedText() const = 0; // the selection in box `hadith`
    virtual QString refText() const = 0;      // box `ref`: the book's short name
    virtual QString partCaption() const = 0;  // label `part`
    virtual QString pagCaption() const = 0;   // label `pag`
};

} // namespace ui
