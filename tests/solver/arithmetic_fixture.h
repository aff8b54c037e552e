#pragma once

// Shared by the number-layer tests. Each test class runs every row with the arithmetic settings in
// force and restores them afterwards, whatever the row did:
//     void init() { QCOMPARE(currentControlWord(), arithmeticControlWord); }
//     void cleanup() { setArithmeticSettings(); }
// and names the fault a row expects by its kind.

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
