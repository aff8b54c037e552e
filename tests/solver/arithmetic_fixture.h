#pragma once

// Shared by the number-layer tests: names the fault a row expects by its kind. The arithmetic
// has no mode state, so no row can leave anything behind for the next.

#include <QTest>

#include <functional>
#include <string>

#include "solver/extended.h"
#include "solver/fields.h"

enum class Fault { None, InvalidOp, ZeroDivide, Overflow, Input };
Q_DECLARE_METATYPE(Fault)

// Runs f and tells which fault it raised.
inline Fault faultOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EInvalidOp &) {
        return Fault::InvalidOp;
    } catch (const EZeroDivide &) {
        return Fault::ZeroDivide;
    } catch (const EOverflow &) {
        return Fault::Overflow;
    } catch (const EInputError &) {
        return Fault::Input;
    }
    return Fault::None;
}
