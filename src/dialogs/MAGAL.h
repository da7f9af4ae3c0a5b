#pragma once

#include "core/dialogs/ScopeStore.h"

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;

namespace core::books {
class Library;
}
namespace ui {
class DesignLayout;
class Frame;
} // namespace ui

namespace dialogs {

// The scope editor: builds search scopes of chosen books under a name of
// the user's, adds books to them, removes books and deletes whole scopes.
// Only the user's scopes are shown; the library's own are never touched.
// The search dialogs are released before it opens, so that they read the
// scopes anew when next created.
class MAGAL final : public QDialog
{
    Q_OBJECT

public:
    MAGAL(core::books::Library &library, ui::Frame &frame);
    ~MAGAL() override;

    // The opening: fitted, placed, the books and the user's scopes listed.
    // False (after a message) when the scope database cannot be opened.
    bool openEditor();

    // Lists the user's scopes anew; List4 empties and no scope is chosen.
    void REFRESH_LIST3();

    // The toolbars' buttons by key: isave on Toolbar5, idel on Toolbar1.
    void Toolbar5_ButtonClick(const QString &key);
    void Toolbar1_ButtonClick(const QString &key);

    // List1: the library's books not in List2; List2: the scope being built;
    // List3: the user's scopes; List4: the books of the scope chosen in List3.
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QListWidget *List3 = nullptr;
    QListWidget *List4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *A_one = nullptr;    // chosen books to List2
    QPushButton *A_ALL = nullptr;    // all books to List2
    QPushButton *M_one = nullptr;    // chosen books back to List1
    QPushButton *M_ALL = nullptr;    // all books back to List1
    QPushButton *Command3 = nullptr; // "+": List2's books into the chosen scope
    QPushButton *Command2 = nullptr; // "-": the chosen book out of the chosen scope
    QPushButton *Command1 = nullptr; // the cancel button: Esc closes
    QToolBar *Toolbar5 = nullptr;    // isave
    QToolBar *Toolbar1 = nullptr;    // idel

private:
    static void moveChosen(QListWidget *from, QListWidget *to);
    static void moveAll(QListWidget *from, QListWidget *to);
    static QStringList bookTables(const QListWidget *list);

    void showChosenScope();
    void saveScope();
    void addToScope();
    void removeFromScope();
    void deleteScope();
    // The scope chosen (selected) in List3, or nullptr.
    const core::dialogs::UserScope *chosenScope() const;
    void refuse(const QString &text, const QString &title, bool critical = false);
    // Runs a handler's work; whatever it lets out is told as the failure of
    // `what` (a change the file refused: `writes`), the scope file named,
    // and false comes back.
    bool attempt(const QString &what, const std::function<void()> &work, bool writes = true);
    void reportError(const QString &what, const std::exception &e, bool writes);

    bool eventFilter(QObject *watched, QEvent *e) override;

    core::books::Library &m_library;
    ui::Frame &m_frame;
    std::unique_ptr<ui::DesignLayout> m_layout;
    std::unique_ptr<core::dialogs::ScopeStore> m_store;
    std::vector<core::dialogs::UserScope> m_scopes; // parallel to List3
};

} // namespace dialogs
