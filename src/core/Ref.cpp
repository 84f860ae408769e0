/*
 * Lets references copied during a clone be turned from the original tree to the copy. A RefRemap
 * installs itself as g_active; copying or assigning a RefBase then records its address there, and
 * Apply rebinds the recorded ones whose live target has an entry in the map.
 */
#include "core/Ref.h"

#include <cstdio>
#include <cstdlib>

#include "core/RefRemap.h"

namespace sw {
namespace {
RefRemap* g_active = nullptr;
}

RefBase::RefBase(const RefBase& o)
    : ptr_(o.ptr_), table_(o.table_), slot_(o.slot_), generation_(o.generation_) {
  if (g_active) g_active->Track(this);
}

RefBase& RefBase::operator=(const RefBase& o) {
  ptr_ = o.ptr_;
  table_ = o.table_;
  slot_ = o.slot_;
  generation_ = o.generation_;
  if (g_active) g_active->Track(this);
  return *this;
}

RefBase::~RefBase() {
  // A temporary that dies while the remap is active is withdrawn, so Apply does not follow its
  // address.
  if (g_active) g_active->Untrack(this);
}

void RefBase::FailGone(std::string_view what) {
  std::fprintf(stderr, "Use of a missing or destroyed reference: %.*s\n",
               static_cast<int>(what.size()), what.data());
  std::abort();
}

RefRemap::RefRemap() : previous_(g_active) { g_active = this; }
RefRemap::~RefRemap() { g_active = previous_; }
RefRemap* RefRemap::Active() { return g_active; }

void RefRemap::Apply() {
  for (RefBase* r : tracked_) {
    if (!r->entity()) continue;
    auto it = map_.find(r->ptr_);
    // Targets outside the cloned tree have no entry and stay as they are.
    if (it != map_.end()) r->Bind(it->second);
  }
  tracked_.clear();
}

}  // namespace sw
