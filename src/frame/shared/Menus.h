#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QMdiSubWindow;

namespace shared {

class StatusBar;

// The main window's caption at rest, and the title a document window puts there.
QString mainCaption();  // "مكتبة الزمركي - الشاشة الرئيسية"
QString programTitle(); // "مكتبة الزمركي " (with its trailing blank)

// The parts of the main window that the other windows reach: the option
// items they read at the moment of use, the status bar, the reader's popup
// menu and the document area. The main window registers them as it is built;
// while it is missing (tests of other windows) the routines below do nothing.
struct MainFrame
{
    QPointer<QWidget> window; // frmMdi
    QPointer<StatusBar> sbr;

    QPointer<QAction> e25, e50, e75, e90;
    QPointer<QAction> open_advance, open_fast, open_near;
    QPointer<QAction> iqprint;
    QPointer<QAction> italween;
    QPointer<QMenu> ika; // the popup menu the readers show (item icopy1)

    // Shows a document window in the frame's area and returns its frame.
    std::function<QMdiSubWindow *(QWidget *)> addDocument;
    // The widget of the active document window, or nullptr.
    std::function<QWidget *()> activeDocument;
};

MainFrame &mainFrame();

// Empties panels 2 to 5 of the status bar and puts back the main caption.
void clear_status();
// Sets the main window's caption (document windows put their title there).
void setMainCaption(const QString &caption);

void clear_open_menus();
void clear_takh_menus();
// 2, 3, 4 or 5 key words for the first checked level item; nothing when none is checked.
std::optional<qint16> get_takh_level();
void enable_takh_menus(bool enabled);
// Mirrors the checked dialog item in module1().search_form ("form3", "form6", "form7");
// with none checked search_form keeps its value.
void set_search_form();

// The options read at the moment of use.
bool quickPrint();   // iqprint
bool showColours();  // italween

// Document windows go through these so they need not know the main window.
// A window added here is deleted, with its frame, when it is closed.
QMdiSubWindow *addDocumentWindow(QWidget *w);
QWidget *activeDocumentWindow();

} // namespace shared
