/*
 * Builds a book's word index: each word the tokeniser finds in the hadith text, in first-seen
 * order, with the ascending distinct ids of the records holding it. A hash map from word to entry
 * position lets each occurrence be found with a view into the text, so a word is copied only on
 * first sight; place turns an id list into its stored text.
 */
#include "WordIndex.h"

#include "text/Tokenizer.h"

#include <QHash>
#include <algorithm>
#include <unordered_map>

namespace libbuilder {

namespace {

// Lets the map be searched with a view into the text, so only new words allocate.
struct ViewHash
{
    using is_transparent = void;
    // Both overloads hash the same characters, so a view and a QString of one word land in one
    // bucket, which the transparent lookup needs.
    size_t operator()(QStringView s) const noexcept { return qHash(s); }
    size_t operator()(const QString &s) const noexcept { return qHash(QStringView(s)); }
};

struct ViewEqual
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

} // namespace

std::shared_ptr<const WordIndex> WordIndex::build(const std::vector<Record> &records)
{
    auto index = std::make_shared<WordIndex>();
    // Word to its position in m_entries, the order entries are written in.
    std::unordered_map<QString, std::size_t, ViewHash, ViewEqual> position;
    for (const Record &r : records) {
        const QString text = r.hadith.toString();
        text::forEachWord(text, [&](QStringView word) {
            auto it = position.find(word);
            if (it == position.end()) {
                it = position.emplace(word.toString(), index->m_entries.size()).first;
                index->m_entries.push_back({it->first, {}});
            }
            std::vector<qint64> &ids = index->m_entries[it->second].ids;
            // Skips a repeat of the word within the same record, which arrives consecutively.
            if (ids.empty() || ids.back() != r.id)
                ids.push_back(r.id);
        });
    }
    for (Entry &e : index->m_entries) {
        // Records in table order need not have ascending ids.
        if (!std::is_sorted(e.ids.begin(), e.ids.end())) {
            std::sort(e.ids.begin(), e.ids.end());
            // Records in table order 9 then 4 give [9, 4], sorted here to [4, 9].
            e.ids.erase(std::unique(e.ids.begin(), e.ids.end()), e.ids.end());
        }
    }
    return index;
}

QString WordIndex::place(const Entry &entry)
{
    QString out;
    // Reserves about six characters per id as a size guess.
    out.reserve(static_cast<qsizetype>(entry.ids.size()) * 6);
    for (const qint64 id : entry.ids) {
        out += QLatin1Char('@');
        out += QString::number(id);
    }
    return out;
}

} // namespace libbuilder
