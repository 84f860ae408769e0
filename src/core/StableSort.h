#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace sw {

// Sorts [first, last) by `less` keeping equal elements in their order: the
// same result as std::stable_sort, in a fraction of its code (each sort of
// another element type or order is another copy, and the web build ships
// them all). Short runs are sorted in place, then merged through one buffer
// of moved elements, back and forth.
template <std::contiguous_iterator Iterator, class Less>
void StableSort(Iterator first, Iterator last, Less less) {
  using T = typename std::iterator_traits<Iterator>::value_type;
  T* const data = std::to_address(first);
  const auto n = static_cast<size_t>(last - first);
  constexpr size_t kRun = 8;
  for (size_t lo = 0; lo < n; lo += kRun) {
    const size_t hi = std::min(n, lo + kRun);
    for (size_t i = lo + 1; i < hi; ++i) {
      T value = std::move(data[i]);
      size_t j = i;
      for (; j > lo && less(value, data[j - 1]); --j) data[j] = std::move(data[j - 1]);
      data[j] = std::move(value);
    }
  }
  if (n <= kRun) return;
  // The runs move into the buffer and are merged into the sorted range and
  // back, as long as there are runs to merge.
  std::vector<T> buffer(std::make_move_iterator(data), std::make_move_iterator(data + n));
  T* from = buffer.data();
  T* to = data;
  for (size_t width = kRun; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
      size_t a = lo, b = mid, out = lo;
      // A tie takes the left run's element first: that keeps the order.
      while (a < mid && b < hi)
        to[out++] = less(from[b], from[a]) ? std::move(from[b++]) : std::move(from[a++]);
      while (a < mid) to[out++] = std::move(from[a++]);
      while (b < hi) to[out++] = std::move(from[b++]);
    }
    std::swap(from, to);
  }
  if (from != data) std::move(from, from + n, data);
}

}  // namespace sw
