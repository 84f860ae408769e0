#pragma once

#include <initializer_list>
#include <string_view>

namespace sw {

// One named operation of a component: no argument or one integer.
template <class T>
struct Operation {
  std::string_view name;
  void (T::*noArg)() = nullptr;
  void (T::*intArg)(int) = nullptr;

  Operation(std::string_view n, void (T::*f)()) : name(n), noArg(f) {}
  Operation(std::string_view n, void (T::*f)(int)) : name(n), intArg(f) {}
};

// Looks `name` up in a component's table and, when `run`, runs it. Use it in
// LookUpOperation overrides:
//   return Dispatch(*this, name, arg, run, {{"ItemSort", &GameScript::ItemSort}});
template <class T>
bool Dispatch(T& self, std::string_view name, int arg, bool run, std::initializer_list<Operation<T>> ops) {
  for (const Operation<T>& op : ops) {
    if (op.name != name) continue;
    if (!run) return true;
    if (op.noArg)
      (self.*op.noArg)();
    else
      (self.*op.intArg)(arg);
    return true;
  }
  return false;
}

}  // namespace sw
