#pragma once

#include "ui/DesignLayout.h"

#include <QString>

#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTextEdit;
class QToolBar;
class QWidget;

namespace ui {
class Picture;
}

namespace reader {

// The reader's toolbar buttons, each under its design key (the go buttons
// share the key "Igo" and are named here for the box they serve).
struct ReaderActions
{
    QAction *in_s = nullptr; // copy the chain
    QAction *in_m = nullptr; // copy the text
    QAction *isearch = nullptr;
    QAction *iprint = nullptr;
    QAction *ibetaka = nullptr;
    QAction *etakh = nullptr;
    QAction *ilast = nullptr;
    QAction *inext = nullptr;
    QAction *iprev = nullptr;
    QAction *ifirst = nullptr;
    QAction *iclose = nullptr;
    QAction *goSection = nullptr;  // Toolbar7, beside the lists
    QAction *goNumber = nullptr;   // Toolbar8, beside go2
    QAction *goPartPage = nullptr; // Toolbar9, beside partee and pagee
    QAction *had_search = nullptr; // Toolbar11, beside Hadith_search
};

// The reader's controls, built from its design and declared in its design
// layout, so that screen fitting and proportional resizing act on them.
struct ReaderUi
{
    QComboBox *ketab_combo = nullptr;
    QComboBox *bab_combo = nullptr;
    QComboBox *nobala_part = nullptr; // hidden, parallel to bab_combo for `nobala`
    QComboBox *nobala_pag = nullptr;
    QLineEdit *go2 = nullptr;
    QLineEdit *partee = nullptr;
    QLineEdit *pagee = nullptr;
    QLineEdit *Hadith_search = nullptr;
    QLineEdit *ketab = nullptr;
    QLineEdit *bab = nullptr;
    QTextEdit *hadith = nullptr;
    ui::Picture *Image11 = nullptr;
    QTextEdit *com = nullptr;
    QGroupBox *Frame4 = nullptr;
    QLineEdit *ref = nullptr;
    QLineEdit *num = nullptr;
    QLineEdit *id = nullptr;
    QLabel *part = nullptr;
    QLabel *pag = nullptr;
    QPushButton *Tal = nullptr;
    QWidget *CoolBar1 = nullptr;
    QWidget *Dbback = nullptr;
    QToolBar *Toolbar7 = nullptr;     // goSection, beside the lists
    QToolBar *Toolbar8 = nullptr;     // goNumber
    QToolBar *Toolbar9 = nullptr;     // goPartPage
    QToolBar *Toolbar11 = nullptr;    // had_search
    std::vector<QToolBar *> toolbars; // in the order of readerToolbars()
    ReaderActions actions;

    // Builds every control of `window`; each toolbar button is an action
    // named by its key and held in `actions`. The four input boxes and the buttons without a
    // tooltip send their events through `filter` (a button carrying the
    // property "noToolTip" must have its tooltip events swallowed there).
    void build(QWidget *window, ui::DesignLayout &layout, QObject *filter);
};

} // namespace reader
