#pragma once

#include "core/dialogs/HandOver.h"
#include "dialogs/SearchDialog.h"

class QRadioButton;
class QToolButton;

namespace dialogs {

// The advanced dialog: two texts, a takhrij grade, the operator that joins
// them and the text type. Its start checks the criteria, keeps the texts in
// the history and hands the criteria to a new advanced-search window.
class Form3 final : public SearchDialog
{
    Q_OBJECT

public:
    Form3(core::books::Library &library, ui::Frame &frame);
    ~Form3() override;

    // The controls as a search takes them.
    core::search::AdvancedCriteria criteria() const;
    // After a search with results: the texts and the grade are emptied.
    void clearTexts();
    // The fast dialog's hand-over: controls written, the book list's state recomputed.
    void writeControls(const core::dialogs::AdvancedControls &c);
    // The help button.
    void help();

    core::dialogs::Choices currentChoices() const override;
    void closePanel() override;

    QComboBox *txt1 = nullptr;
    QComboBox *txt2 = nullptr;
    QComboBox *atakh = nullptr;
    QRadioButton *Option1 = nullptr; // either
    QRadioButton *Option2 = nullptr; // both
    QRadioButton *Option3 = nullptr; // with affixes
    QRadioButton *Option4 = nullptr; // exact words
    QToolButton *helpButton = nullptr;

Q_SIGNALS:
    // The start: a new advanced-search window runs these criteria.
    void searchRequested(const core::search::AdvancedCriteria &criteria);
    // The close panel: the main window is shown.
    void closedByPanel();

protected:
    void start() override;
    void openOwnLists() override;
    void refreshOwnLists() override;
    void applyOwnChoices(const core::dialogs::Choices &c) override;
    QWidget *firstBox() const override;
    bool selectsFirstBoxText() const override { return false; }

private:
    void fillHistoryLists();

    std::unique_ptr<core::dialogs::SearchHistory> m_history;
};

} // namespace dialogs
