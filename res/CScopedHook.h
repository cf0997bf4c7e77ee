// A test hook installed for the life of one object. The runners of modal dialogs, popup
// menus, file dialogs, message boxes and the desktop opener each keep one process-wide hook;
// a test or a screenshot entry that installs its own through this guard gets the hook
// that was there before put back when the guard goes, whatever way the scope is left (a
// failed ASSERT, an early return, an exception). Each runner names its guard:
//
//     CModalRunner::ScopedHook guard([&](QDialog& dialog) { ...; return IDOK; });
//
// Guards nest: an inner one replaces the hook of an outer one and hands it back when it
// goes, so they must go in the reverse order of their installation (as scopes and members
// do). A guard is not copyable; it may be moved (the moved-from one restores nothing). A
// fixture that installs in SetUp and restores in TearDown holds a std::optional of the
// guard: emplace() restores the hook before installing the next one, reset() restores.
#pragma once

#include <optional> // how fixtures hold a guard
#include <utility>

template <typename Hook, Hook (*pfnInstall)(Hook)>
class CScopedHook
{
public:
    explicit CScopedHook(Hook hook) : m_previous(pfnInstall(std::move(hook))) {}

    CScopedHook(CScopedHook&& other) noexcept
        : m_previous(std::move(other.m_previous)), m_bOwner(std::exchange(other.m_bOwner, false))
    {
    }

    ~CScopedHook()
    {
        if (m_bOwner)
            pfnInstall(std::move(m_previous));
    }

    CScopedHook(const CScopedHook&) = delete;
    CScopedHook& operator=(const CScopedHook&) = delete;
    // Assigning would have to restore one hook and adopt another in an order nobody reads
    // off the call site; emplace into a std::optional says it.
    CScopedHook& operator=(CScopedHook&&) = delete;

private:
    Hook m_previous;
    bool m_bOwner = true;
};
