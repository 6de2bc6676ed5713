#pragma once
// Intrusive reference counting. Everything created by a static `create` is a Ref held through Ptr.
// A parent node holds a Ptr to each child; the game's unit lists keep plain pointers to nodes that
// are children. An object that waits for a callback (an HTTP reply, an action) keeps itself alive
// by holding a Ptr to itself, or by retain()/release().
#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_refs; }
    void release() {
        if (--m_refs == 0) delete this;
    }
    int referenceCount() const { return m_refs; }

private:
    int m_refs = 0;
};

template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    explicit Ptr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    Ptr(const Ptr& o) : Ptr(o.m_p) {}
    Ptr(Ptr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    // Converts only where U* converts to T* by itself (derived to base), never down.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ptr(Ptr<U>&& o) noexcept : m_p(o.detach()) {}
    ~Ptr() { if (m_p) m_p->release(); }

    Ptr& operator=(Ptr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const Ptr& o) const { return m_p == o.m_p; }
    bool operator==(std::nullptr_t) const { return m_p == nullptr; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(m_p, o.m_p); }
    // Gives up ownership without releasing; used by converting moves.
    T* detach() { return std::exchange(m_p, nullptr); }

private:
    T* m_p = nullptr;
};

// Wraps a freshly allocated object: `auto n = adopt(new Sprite());`
template <class T>
Ptr<T> adopt(T* p) { return Ptr<T>(p); }

template <class T, class... Args>
Ptr<T> make(Args&&... args) { return Ptr<T>(new T(std::forward<Args>(args)...)); }

}  // namespace engine
