/*
 * Scales by a fraction through IntMath::Divide, with the terms swapped for division.
 */
#include "core/math/vint2.h"

#include "core/math/int_math.h"

VInt2 VInt2::operator*(const VFactor& f) const
{
    return IntMath::Divide(*this, f.nom, f.den);
}

VInt2 VInt2::operator/(const VFactor& f) const
{
    return IntMath::Divide(*this, f.den, f.nom);
}
