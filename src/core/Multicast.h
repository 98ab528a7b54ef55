#pragma once
// A callback list without arguments: subscribers are called once each, in the
// order they subscribed. A subscriber removed while the list is being called
// (by itself or by another) is not called afterwards.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace velmo {

class Multicast {
 public:
  using Subscription = uint64_t;

  Subscription Add(std::function<void()> callback) {
    entries_.push_back({++lastId_, std::move(callback)});
    return lastId_;
  }
  void Remove(Subscription id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  // A throwing subscriber ends the call and the failure reaches the caller.
  void operator()() const {
    std::vector<Subscription> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (Subscription id : ids)
      for (const Entry& e : entries_)
        if (e.id == id) {
          std::function<void()> callback = e.callback;  // the subscriber may remove itself
          callback();
          break;
        }
  }

 private:
  struct Entry {
    Subscription id;
    std::function<void()> callback;
  };
  std::vector<Entry> entries_;
  Subscription lastId_ = 0;
};

}  // namespace velmo
