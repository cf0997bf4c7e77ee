// A value that threads share (an atomic) inside a program state object: it copies, assigns
// and compares by its loaded value, so that the state object can be reset by assigning a
// fresh one and checked against a fresh one. Copying is not atomic as a whole: a state
// object is reset only while no other thread runs on it. The legacy program-wide names are
// std::atomic<T>& references to these members.
#pragma once

#include <atomic>

template <typename T>
class SharedValue : public std::atomic<T>
{
public:
    constexpr SharedValue(T value = T{}) noexcept : std::atomic<T>(value) {}
    SharedValue(const SharedValue& other) noexcept : std::atomic<T>(other.load()) {}
    SharedValue& operator=(const SharedValue& other) noexcept
    {
        this->store(other.load());
        return *this;
    }
    using std::atomic<T>::operator=;

    friend bool operator==(const SharedValue& a, const SharedValue& b) noexcept
    {
        return a.load() == b.load();
    }
};
