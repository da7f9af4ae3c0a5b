#pragma once

#include "core/search/SearchTypes.h"
#include "search/ResultWindow.h"

namespace search {

// The engine window `Fast`: a result window whose grid the word-index
// searches fill. One window serves one run; the searches return when the
// run has ended, also when the window was closed during it.
class FastWindow final : public ResultWindow
{
    Q_OBJECT

public:
    FastWindow(core::books::Library &library, ui::Frame &frame, QWidget *parent = nullptr);
    ~FastWindow() override;

    void Fast_mot(const QString &text, const QString &table, const QString &key);
    void Fast_La(const QString &text, const QString &table, const QString &key);
    void Fast_Taka(const QString &text1, const QString &table, const QString &key, const QString &text2,
                   core::search::NearMode mode);
    // Any of the three, as the request says.
    void runSearch(const core::search::SearchRequest &request);
    // The automatic takhrij of a selected text with `level` (2 to 5) key
    // words, over the scope `hadith`. Returns when the run has ended; the
    // main window's level items are off from the window's showing until then.
    void Electronic_takh(const QString &text, int level);

    // The dialog that started the run, shown again when it lists nothing.
    core::search::DialogKind caller_form() const { return m_caller; }

Q_SIGNALS:
    // The opening hides the fast and near dialogs (created hidden when missing).
    void dialogsHideRequested();
    // After a run that listed nothing: the dialog to show again, modally.
    void dialogRequested(core::search::DialogKind kind);
    // The takhrij switches the main window's level items (enable_takh_menus).
    void takhrijLevelsEnabled(bool enabled);

private:
    void opening();

    core::search::DialogKind m_caller = core::search::DialogKind::Fast;
    bool m_opened = false;
};

} // namespace search
