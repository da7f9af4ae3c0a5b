#pragma once

#include "core/dialogs/Completion.h"
#include "core/dialogs/RememberedChoices.h"
#include "core/search/SearchTypes.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core::books {
class Library;
}
namespace ui {
class DesignLayout;
class Frame;
class StatusBar;
} // namespace ui

namespace core::dialogs {
class SearchHistory;
}

namespace dialogs {

// What the three search dialogs share: the scope lists, the buttons that
// switch, cancel and close, the remembered choices, the completion of typed
// text and the single-instance lifetime. Each dialog adds its own boxes,
// options and start.
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    ~SearchDialog() override;

    core::search::DialogKind kind() const { return m_kind; }

    // The opening steps, run once after construction by whoever creates it.
    void openDialog();

    // Command1 and Enter in a text box: the dialog's start, its failures shown.
    void startSearch();
    // The close panel "إغلاق": saves the choices and hides the dialog.
    virtual void closePanel();
    // fas: hides this dialog and asks for the next one.
    void switchDialog();
    // tabl: hides this dialog and asks for the saved-results chooser.
    void savedResults();
    // Command3: asks for the scope editor (the three dialogs are released first).
    void scopeEditor();

    // Writes the dialog's section of the settings file.
    void saveChoices();
    virtual core::dialogs::Choices currentChoices() const = 0;

    // False after showing the refusal of a missing scope or book.
    bool scopeChosen();
    // The scope table of the current choice (rewriting table temp for a
    // single book), or nothing after a refusal shown to the user.
    std::optional<QString> scopeForSearch();

    // Counts the handlers of this dialog on the stack, so a released dialog
    // is deleted only when the last one has unwound.
    class Busy final
    {
    public:
        explicit Busy(SearchDialog *d);
        ~Busy();
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        QPointer<SearchDialog> m_dialog;
    };
    void markReleased();
    bool isReleased() const { return m_released; }

    // Controls every dialog has (names as the design gives them).
    QComboBox *Combo1 = nullptr; // scopes
    QComboBox *Combo2 = nullptr; // books, enabled for the single-book scope only
    QStringList List1;           // scope table names, parallel to Combo1
    QStringList List2;           // book table names, parallel to Combo2
    QPushButton *Command1 = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *fas = nullptr;
    QPushButton *tabl = nullptr;
    QPushButton *Command3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    ui::StatusBar *sbr = nullptr;

Q_SIGNALS:
    // The dialog to show next, modally (fas).
    void dialogRequested(core::search::DialogKind kind);
    void savedResultsRequested();
    void scopeEditorRequested();

protected:
    virtual void start() = 0;

    SearchDialog(core::search::DialogKind kind, const QString &objectName, const QString &caption,
                 const QString &section, double heightTwips, core::books::Library &library, ui::Frame &frame);

    // Steps of the opening that only some dialogs have.
    virtual void openOwnLists() {}
    // Each showing: the lists that another dialog may have changed meanwhile.
    virtual void refreshOwnLists() {}
    virtual void applyOwnChoices(const core::dialogs::Choices &) {}
    virtual QWidget *firstBox() const = 0;
    virtual bool selectsFirstBoxText() const { return true; }

    // Declares a control of the design, in twips.
    void place(const QString &name, QWidget *w, double left, double top, double width, double height);
    QLabel *addLabel(const QString &name, const QString &text, double left, double top, double width,
                     double height, QWidget *parent = nullptr);
    // Common controls below the dialog's own ones, from the given top.
    void buildCommon(double frameTop, const QString &switchCaption);
    // Enter starts; completion when completes.
    void watchBox(QComboBox *box, bool completes);
    void watchBox(QLineEdit *box);
    // Fills a list box without choosing an entry or touching its text.
    static void fillList(QComboBox *box, const QStringList &entries);
    // Shows a failure in the dialog's name.
    void reportError(const std::exception &e);
    // A search text that search.mdb did not take, told with the file's name.
    void reportHistoryError(const std::exception &e);
    // Opens a history; reports and goes on without one when the file is unusable.
    std::unique_ptr<core::dialogs::SearchHistory> openHistory(const QString &table);

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    ui::DesignLayout &layout() { return *m_layout; }
    core::books::Library &library() { return m_library; }
    core::dialogs::CompletionState m_completion;

private:
    void scopeChanged(int index);

    core::books::Library &m_library;
    ui::Frame &m_frame;
    core::search::DialogKind m_kind;
    QString m_caption;
    core::dialogs::RememberedChoices m_choices;
    std::unique_ptr<ui::DesignLayout> m_layout;
    int m_busy = 0;
    bool m_released = false;
};

} // namespace dialogs
