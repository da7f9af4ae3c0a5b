#pragma once

#include "core/search/ResultRow.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace core::search {
class ResultSetStore;
}
namespace ui {
class DesignLayout;
class Frame;
} // namespace ui

namespace dialogs {

// The chooser of saved result sets: lists the sets of result.mdb in the
// order they were saved, loads one (its rows are read whole before anything
// else changes) and deletes sets. Created for one opening.
class tablee final : public QDialog
{
    Q_OBJECT

public:
    // path and password: result.mdb and its secret.
    tablee(ui::Frame &frame, QString path, QString password, QWidget *parent = nullptr);
    ~tablee() override;

    // The Load: fitted and placed, result.mdb created when missing, the sets
    // listed and the first chosen. False, after its message, when there is
    // no set or the file cannot be read: the window is then not shown.
    bool Load();

    // "تحميل" and a double-click: the chosen set is read; a set with rows
    // hides the chooser, goes out through setLoaded and the chooser closes.
    void loadSet();
    // "حذف": the chosen set, after the question; the list is read again.
    void deleteSet();
    bool isLoading() const { return m_loading; }

    // Cancel, Esc and the close box; during a load they also end it.
    void reject() override;

    QListWidget *tabl = nullptr;     // the saved sets
    QLabel *lbl = nullptr;           // how to load
    QPushButton *Command1 = nullptr; // "تحميل"
    QPushButton *Command2 = nullptr; // "إلغاء", the cancel button: Esc closes
    QPushButton *Command3 = nullptr; // "حذف"
    QWidget *Dbback = nullptr;

Q_SIGNALS:
    // The rows of the loaded set, for a new viewer.
    void setLoaded(const std::vector<core::search::ResultRow> &rows);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillList();
    // The chosen set's name, or nothing after the no-selection message.
    bool chosenName(QString &name);
    void setCommandsEnabled(bool enabled);

    ui::Frame &m_frame;
    QString m_path;
    QString m_password;
    std::unique_ptr<core::search::ResultSetStore> m_store;
    std::unique_ptr<ui::DesignLayout> m_layout;
    bool m_loading = false;
    bool m_cancelled = false;
};

} // namespace dialogs
