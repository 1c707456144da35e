/*
 * Declares an empty type and depends on the low layer's header.
 */
#pragma once
#include "low/A.h"
struct B {};
