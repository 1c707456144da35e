#pragma once
// Member-function callbacks on engine objects. Game code names a selector by its member function,
// so it can later unschedule exactly that one.
#include "engine/core/Ref.h"

namespace engine {

class Node;

using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

template <class T>
constexpr SEL_SCHEDULE schedule_selector(void (T::*f)(float)) { return static_cast<SEL_SCHEDULE>(f); }
template <class T>
constexpr SEL_CallFunc callfunc_selector(void (T::*f)()) { return static_cast<SEL_CallFunc>(f); }
template <class T>
constexpr SEL_CallFuncN callfuncN_selector(void (T::*f)(Node*)) { return static_cast<SEL_CallFuncN>(f); }
template <class T>
constexpr SEL_CallFuncND callfuncND_selector(void (T::*f)(Node*, void*)) { return static_cast<SEL_CallFuncND>(f); }
template <class T>
constexpr SEL_MenuHandler menu_selector(void (T::*f)(Ref*)) { return static_cast<SEL_MenuHandler>(f); }

} // namespace engine
