/*
 * Keeps one pass flag per checked Tag and decides from these flags and the last Tag left which
 * field is due for a check.
 */
#include "masterdata/family/fieldcheckdispatcher.h"

std::optional<int> TFieldCheckDispatcher::IndexOf(int tag) const
{
    for (int index = 0; index < int(m_tags.size()); ++index) {
        if (m_tags[size_t(index)] == tag)
            return index;
    }
    return std::nullopt;
}

std::optional<int> TFieldCheckDispatcher::CheckDue(int enteredTag) const
{
    // Nothing is due before any control has been left, or when the focus returns to the control it
    // left.
    if (!m_previous || *m_previous == enteredTag)
        return std::nullopt;
    const std::optional<int> previous = IndexOf(*m_previous);
    if (!previous)
        return std::nullopt;
    for (int index = 0; index < int(m_tags.size()); ++index) {
        // For example, with tags {1, 2, 3}, 2 left and 1 entered, 2 is due only if the flags of 1
        // and 3 are both true.
        if (index != *previous && !m_passed[size_t(index)])
            return std::nullopt;
    }
    return m_previous;
}

void TFieldCheckDispatcher::SetPassed(int tag, bool passed)
{
    if (const std::optional<int> index = IndexOf(tag))
        m_passed[size_t(*index)] = passed;
}

bool TFieldCheckDispatcher::Passed(int tag) const
{
    const std::optional<int> index = IndexOf(tag);
    // A Tag that is not checked counts as passed.
    return !index || m_passed[size_t(*index)];
}

std::optional<int> TFieldCheckDispatcher::FirstFailed() const
{
    for (int index = 0; index < int(m_tags.size()); ++index) {
        if (!m_passed[size_t(index)])
            return m_tags[size_t(index)];
    }
    return std::nullopt;
}
