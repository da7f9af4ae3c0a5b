#pragma once

#include "frame/shared/SearchHub.h"
#include "search/ResultWindow.h"
#include "search/WordIndexEngine.h"

namespace search {

// The engine window `Fast`: a result window whose grid the word-index
// searches fill. One window serves one run; the searches return when the
// run has ended, also when the window was closed during it.
class FastWindow final : public ResultWindow, private ResultSink
{
    Q_OBJECT

public:
    explicit FastWindow(QWidget *parent = nullptr);
    ~FastWindow() override;

    void Fast_mot(const QString &text, const QString &table, const QString &key);
    void Fast_La(const QString &text, const QString &table, const QString &key);
    void Fast_Taka(const QString &text1, const QString &table, const QString &key, const QString &text2,
                   shared::NearMode mode);

    // The dialog that started the run, shown again when it lists nothing.
    shared::DialogKind caller_form() const { return m_caller; }

    // The databases a run reads: the program's own, unless a test set others.
    static void setSourcesForTests(std::function<IndexSources()> sources);

private:
    void runSearch(const SearchRequest &request, shared::DialogKind caller);
    void opening();
    void searchingBook(const QString &title) override;
    void appendRows(const QStringList &rows, qint32 lastNumber) override;
    void showCount();

    shared::DialogKind m_caller = shared::DialogKind::Fast;
    bool m_opened = false;
    qint32 m_count = 0;
    bool m_countPosted = false;
};

// The word index and the databases the program has open.
IndexSources programSources();

// Puts the engine window's searches into the meeting point with the dialogs
// (fastExact, fastAffixes, fastNear) and the frame's newFast.
void registerResultWindows();

} // namespace search
