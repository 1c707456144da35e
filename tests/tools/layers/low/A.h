/*
 * Declares an empty type and includes nothing itself.
 */
#pragma once
struct A {};
