#pragma once

#include "dialogs/SearchDialog.h"

class QLineEdit;
class QRadioButton;

namespace dialogs {

// The near dialog: two texts that stand close to each other, in a direction.
// No history and no completion.
class Form7 final : public SearchDialog
{
    Q_OBJECT

public:
    Form7(core::books::Library &library, ui::Frame &frame);
    ~Form7() override;

    core::dialogs::Choices currentChoices() const override;
    // Saves the choices and runs the near search in a new engine window.
    void STA(const QString &text, const QString &table, const QString &key, const QString &text2,
             core::search::NearMode mode);

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QRadioButton *Option1 = nullptr; // any direction
    QRadioButton *Option2 = nullptr; // before
    QRadioButton *Option3 = nullptr; // after

Q_SIGNALS:
    // The start: a new engine window runs the near search.
    void searchRequested(const core::search::SearchRequest &request);

protected:
    void start() override;
    void applyOwnChoices(const core::dialogs::Choices &c) override;
    QWidget *firstBox() const override;
};

} // namespace dialogs
