// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the tests of the number layer: names the fault a row expects by its kind, and lets
// extended values stand in test tables. The arithmetic has no mode state, so no row can leave
// anything behind for the next, and no fixture restores anything between rows.

#include <QByteArray>
#include <QMetaType>

#include "arith/extended.h"
#include "numbers/input_error.h"

enum class Fault { None, InvalidOp, ZeroDivide, Overflow, Input, TooSmall };
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Extended)

// A fault by its name where QCOMPARE shows a failure ("Overflow", not 3); Qt Test finds it by
// argument-dependent lookup.
inline char *toString(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return qstrdup("None");
    case Fault::InvalidOp:
        return qstrdup("InvalidOp");
    case Fault::ZeroDivide:
        return qstrdup("ZeroDivide");
    case Fault::Overflow:
        return qstrdup("Overflow");
    case Fault::Input:
        return qstrdup("Input");
    case Fault::TooSmall:
        return qstrdup("TooSmall");
    }
    return qstrdup("a value outside Fault");
}

// Runs f and tells which fault it raised.
template <typename F> Fault faultOf(F &&f)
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
    } catch (const EFieldTooSmall &) {
        return Fault::TooSmall;
    }
    return Fault::None;
}
