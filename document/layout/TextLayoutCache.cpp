/*
 * Keeps QTextLayouts under owner-and-piece keys within a budget of total text length. m_entries
 * orders them by use, newest first, and m_index maps each key to its list node, so lookups and
 * evictions need no scan.
 */
#include "document/layout/TextLayoutCache.h"

TTextLayoutCache::TTextLayoutCache(qsizetype budgetCharacters) : m_budget(budgetCharacters)
{}

const QTextLayout& TTextLayoutCache::put(const TKey& key, std::unique_ptr<QTextLayout> layout)
{
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd()) {
        m_characters -= (*found)->layout->text().size();
        // Replacing a key's layout first takes the old one's characters off the count.
        m_entries.erase(*found);
    }
    m_characters += layout->text().size();
    m_entries.push_front({key, std::move(layout)});
    m_index.insert(key, m_entries.begin());
    dropBeyondBudget();
    return *m_entries.front().layout;
}

const QTextLayout& TTextLayoutCache::get(const TKey& key, const TMaker& make)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd())
        return put(key, make());
    // splice relinks the node, so the iterator kept in m_index stays valid.
    m_entries.splice(m_entries.begin(), m_entries, *found);
    return *m_entries.front().layout;
}

void TTextLayoutCache::clear()
{
    m_index.clear();
    m_entries.clear();
    m_characters = 0;
}

// The newest layout always stays, however long, since its caller is about to use it.
void TTextLayoutCache::dropBeyondBudget()
{
    while (m_characters > m_budget && m_entries.size() > 1) {
        const TEntry& oldest = m_entries.back();
        m_characters -= oldest.layout->text().size();
        m_index.remove(oldest.key);
        m_entries.pop_back();
    }
}
