#pragma once

#include <QHash>
#include <QTextLayout>

#include <functional>
#include <list>
#include <memory>

// The shaped text layouts of a document, kept while they fit in a budget. A laid-out QTextLayout
// holds some tens of bytes per character (glyphs, advances, offsets), so a long document cannot
// keep them all: the layouts used longest ago are dropped and made again when a line of theirs
// is painted once more. A document of ordinary length stays whole within the budget, so it is
// shaped once.
class TTextLayoutCache
{
public:
    using TKey = std::pair<const void*, int>; // an owner and its piece of text
    using TMaker = std::function<std::unique_ptr<QTextLayout>()>;

    explicit TTextLayoutCache(qsizetype budgetCharacters);

    // Keeps a layout under key, dropping older ones beyond the budget.
    const QTextLayout& put(const TKey& key, std::unique_ptr<QTextLayout> layout);
    // The layout kept under key, or the one that make gives when it is not kept (any more).
    const QTextLayout& get(const TKey& key, const TMaker& make);
    void clear();

private:
    struct TEntry
    {
        TKey key;
        std::unique_ptr<QTextLayout> layout;
    };

    void dropBeyondBudget();

    qsizetype m_budget = 0;
    qsizetype m_characters = 0;
    std::list<TEntry> m_entries; // most recently used first
    QHash<TKey, std::list<TEntry>::iterator> m_index;
};
