#pragma once

#include "core/dialogs/HandOver.h"
#include "dialogs/SearchDialog.h"

class QRadioButton;

namespace dialogs {

// The fast dialog: a word or phrase searched through the word index, exact
// or with affixes. A text too short for the index is offered to the
// advanced search instead.
class Form6 final : public SearchDialog
{
    Q_OBJECT

public:
    Form6(core::books::Library &library, ui::Frame &frame);
    ~Form6() override;

    core::dialogs::Choices currentChoices() const override;
    // Saves the choices and adds the trimmed text to the history (the list
    // refilled and the text written back only when it was added).
    void ADDING_WORD();

    QComboBox *Text1 = nullptr;
    QRadioButton *Option1 = nullptr; // exact words
    QRadioButton *Option2 = nullptr; // with affixes

Q_SIGNALS:
    // The start: a new engine window runs the search.
    void searchRequested(const core::search::SearchRequest &request);
    // A too short text goes to the advanced search: these controls are
    // written into the advanced dialog, which then starts.
    void handOverRequested(const core::dialogs::AdvancedControls &controls);

protected:
    void start() override;
    void openOwnLists() override;
    void refreshOwnLists() override;
    void applyOwnChoices(const core::dialogs::Choices &c) override;
    QWidget *firstBox() const override;

private:
    // The too short text goes to the advanced search, with the user's consent.
    void handOver(const QString &text);

    std::unique_ptr<core::dialogs::SearchHistory> m_history;
};

} // namespace dialogs
