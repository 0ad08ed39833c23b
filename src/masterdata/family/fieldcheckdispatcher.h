#pragma once

#include <array>
#include <optional>

// When an edit dialog checks a field: as the focus moves from one control to another. Every
// control has a Tag; three Tags name the checked fields, each with a flag that is true until
// its check fails. When a control gets the focus and its Tag differs from the Tag of the
// control that lost it last, that previous field is checked, but only while the other two
// flags are true: a field that failed takes the focus back, and the field it was taken from is
// not checked meanwhile, so two failing fields never hand the focus back and forth.
class TFieldCheckDispatcher
{
public:
    explicit TFieldCheckDispatcher(std::array<int, 3> checkedTags) : m_tags(checkedTags) {}

    // The control with the Tag lost the focus to another control of the dialog.
    void Left(int tag) { m_previous = tag; }
    // The control with the Tag got the focus: the Tag of the field to check now, if any.
    std::optional<int> CheckDue(int enteredTag) const;
    void SetPassed(int tag, bool passed);
    bool Passed(int tag) const;
    // The first checked field (in the order given) whose check failed last.
    std::optional<int> FirstFailed() const;

private:
    std::optional<int> IndexOf(int tag) const;

    std::array<int, 3> m_tags;
    std::array<bool, 3> m_passed{true, true, true};
    std::optional<int> m_previous;
};
