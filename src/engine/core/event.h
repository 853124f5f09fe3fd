#pragma once
// Multicast events. Raising works on a snapshot of the subscriber list taken
// when the raise starts: a handler added during a raise is not called by it, a
// handler removed during a raise still is. Subscribers run in subscription
// order. Handlers are removed by identity (object + member function, or a free
// function) or by the token that a lambda subscription returns.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : handlers_(std::make_shared<const List>()) {}
    // Events that start with one do-nothing handler, so raising needs no check.
    static Event WithNoOpHandler() {
        Event e;
        e.Subscribe([](Args...) {});
        return e;
    }

    // Lambdas and functions; a plain function (or captureless lambda) can
    // also be removed again by naming it.
    template <class F>
    requires std::is_invocable_v<F&, Args...> EventToken Subscribe(F&& fn) {
        Identity identity;
        if constexpr (std::is_convertible_v<F, void (*)(Args...)>) {
            identity = MakeIdentity(static_cast<void (*)(Args...)>(fn));
        }
        return Add(Entry{NextToken(), identity, Handler(std::forward<F>(fn))});
    }

    template <class T>
    EventToken Subscribe(T* object, void (T::*member)(Args...)) {
        return Add(Entry{NextToken(), MakeIdentity(object, member),
                         [object, member](Args... args) { (object->*member)(args...); }});
    }

    // Removes the most recently added matching handler, as multicast delegates do.
    template <class T>
    bool Unsubscribe(T* object, void (T::*member)(Args...)) {
        return RemoveIdentity(MakeIdentity(object, member));
    }
    bool Unsubscribe(void (*fn)(Args...)) { return RemoveIdentity(MakeIdentity(fn)); }
    bool Unsubscribe(EventToken token) {
        const List& list = *handlers_;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].token == token) return RemoveAt(i);
        }
        return false;
    }
    void Clear() { handlers_ = std::make_shared<const List>(); }

    bool HasSubscribers() const { return !handlers_->empty(); }
    std::size_t SubscriberCount() const { return handlers_->size(); }

    template <class... CallArgs>
    void Raise(CallArgs&&... args) const {
        // The shared list is never changed in place, so holding it is the snapshot.
        std::shared_ptr<const List> snapshot = handlers_;
        for (const Entry& e : *snapshot) e.fn(args...);
    }
    template <class... CallArgs>
    void operator()(CallArgs&&... args) const {
        Raise(std::forward<CallArgs>(args)...);
    }

  private:
    // Object address plus the bytes of the member pointer; all zero for lambdas.
    struct Identity {
        const void* object = nullptr;
        std::array<unsigned char, 16> member{};
        bool set = false;
        bool operator==(const Identity& o) const {
            return set && o.set && object == o.object && member == o.member;
        }
    };
    struct Entry {
        EventToken token;
        Identity identity;
        Handler fn;
    };
    using List = std::vector<Entry>;

    template <class T>
    static Identity MakeIdentity(T* object, void (T::*member)(Args...)) {
        static_assert(sizeof(member) <= 16, "member function pointer too large for identity");
        Identity id;
        id.object = object;
        std::memcpy(id.member.data(), &member, sizeof(member));
        id.set = true;
        return id;
    }
    static Identity MakeIdentity(void (*fn)(Args...)) {
        Identity id;
        static_assert(sizeof(fn) <= 16);
        std::memcpy(id.member.data(), &fn, sizeof(fn));
        id.set = true;
        return id;
    }
    static EventToken NextToken() {
        static EventToken next = 0;
        return ++next;
    }
    EventToken Add(Entry e) {
        EventToken token = e.token;
        auto list = std::make_shared<List>(*handlers_);
        list->push_back(std::move(e));
        handlers_ = std::move(list);
        return token;
    }
    bool RemoveIdentity(const Identity& id) {
        const List& list = *handlers_;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].identity == id) return RemoveAt(i);
        }
        return false;
    }
    bool RemoveAt(std::size_t index) {
        auto list = std::make_shared<List>(*handlers_);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
        handlers_ = std::move(list);
        return true;
    }

    std::shared_ptr<const List> handlers_;
};

// Unsubscribes a lambda handler when it goes out of scope.
template <class... Args>
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler fn)
        : event_(&event), token_(event.Subscribe(std::move(fn))) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : event_(o.event_), token_(o.token_) {
        o.event_ = nullptr;
    }
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            event_ = o.event_;
            token_ = o.token_;
            o.event_ = nullptr;
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }
    void Reset() {
        if (event_) event_->Unsubscribe(token_);
        event_ = nullptr;
    }

  private:
    Event<Args...>* event_ = nullptr;
    EventToken token_ = 0;
};

}  // namespace engine
