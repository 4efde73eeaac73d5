#!/usr/bin/env python3
"""Writes trigonometry_cases.inc: arguments of Sine, Cosine and Tangent with
the doubles they should give, from mpmath at 400 bits: the nearest double to
the true value whose 13-digit text is the true value's.

    python3 tests/core/make_trigonometry_cases.py > tests/core/trigonometry_cases.inc

Needs python3-mpmath. The arguments are the hard ones (keypad degrees, the
doubles nearest to multiples of pi/2, the ends of the range, subnormals) and
a fixed-seed sample of every magnitude; the output is the same at every run.
"""
import math
import random
import sys

import mpmath

mpmath.mp.prec = 400

SHORT_PI = 3.1415926535  # the keypad's degrees-to-radians factor
TWO63 = 2.0 ** 63


def radians(degrees):
    # (x * 3.1415926535) / 180, each step rounded to a double, as the keypad does.
    return (degrees * SHORT_PI) / 180.0


def nearest_doubles_to_half_pi_multiples():
    """Doubles m * 2^j (m < 2^53) nearest to a multiple of pi/2: the
    numerators m of the continued-fraction convergents of pi/2^(j+1), whose
    k * pi/2 they almost equal."""
    found = set()
    for j in range(-60, 11):
        target = mpmath.pi / mpmath.mpf(2) ** (j + 1)
        cf = []
        t = target
        p0, q0, p1, q1 = 0, 1, 1, 0
        for _ in range(60):
            a = int(mpmath.floor(t))
            p0, p1 = p1, a * p1 + p0
            q0, q1 = q1, a * q1 + q0
            if p1 >= 2 ** 53:
                break
            if q1 > 0 and p1 >= 2 ** 40:
                x = math.ldexp(p1, j)
                if math.pi / 4 < x < TWO63:
                    found.add(x)
            frac = t - a
            if frac == 0:
                break
            t = 1 / frac
    # The twelve nearest in units of their last place, one of each
    # significand (2x is as near to 2k * pi/2 as x is to k * pi/2).
    def closeness(x):
        k = mpmath.nint(mpmath.mpf(x) / (mpmath.pi / 2))
        return abs(mpmath.mpf(x) - k * mpmath.pi / 2) / math.ulp(x)
    chosen, significands = [], set()
    for x in sorted(found, key=closeness):
        significand = math.frexp(x)[0]
        if significand not in significands:
            significands.add(significand)
            chosen.append(x)
    return chosen[:12]


def neighbours(x, count):
    out = [x]
    up = down = x
    for _ in range(count):
        up = math.nextafter(up, math.inf)
        down = math.nextafter(down, -math.inf)
        out += [up, down]
    return out


def hard_cases():
    cases = []
    # Keypad degrees whose 13-digit texts depend on the last bit (the last
    # three with a true value within a tenth of an ulp of the middle between
    # two texts), the examples of the keypad's short pi, and more round angles.
    for d in [-96065, -89817, -85592, -72582, -47585, -12492, -8948, -2480, -23200, 30, 60, 45, 90, 180, 270, 360, 5, 1, -1, 89, 91,
              359, 720, 3600, 1000000, -1000000, 123456789, 2 ** 31]:
        cases.append((radians(float(d)), f"{d} degrees"))
    cases.append((3.14159265359, "pi to 11 places"))
    # Arguments whose nearest double to the value shows the other 13-digit
    # text than the value (a 17-digit decimal ending in 4999... or 5000...).
    for x in ["0x1.d2a01ff7a7f8ap+36", "0x1.46400d61a8901p+17", "0x1.2eac6f01cdd0bp+5",
              "-0x1.0433d13de5181p+13", "0x1.9e3c87a312f52p+11", "0x1.ce1422da456fbp+39",
              "0x1.29440ba450cp+39", "0x1.e1b0d14474a8p+13"]:
        cases.append((float.fromhex(x), "nearest double shows the other text"))
    for k in [1, 2, 3, 4, 10, 100, 1000, 10 ** 6, 10 ** 9, 10 ** 12, 10 ** 15]:
        x = float(mpmath.mpf(k) * mpmath.pi / 2)
        for y in neighbours(x, 1):
            cases.append((y, f"near {k} pi/2"))
    for x in nearest_doubles_to_half_pi_multiples():
        for y in neighbours(x, 1):
            cases.append((y, "very near a multiple of pi/2"))
    # (1e22 and all else from 2^63 up are handed back unreduced, as the x87
    # instructions do: the edge tests have them.)
    for x in [1e15, 1e18, 9.2e18, 355.0, 103993.0, 1e6]:
        cases.append((x, "far out"))
    x = math.nextafter(TWO63, 0)
    for _ in range(4):
        cases.append((x, "below 2^63"))
        cases.append((-x, "below 2^63"))
        x = math.nextafter(x, 0)
    q = float(mpmath.pi / 4)
    for y in neighbours(q, 2):
        cases.append((y, "pi/4, where the reduction starts"))
    for x in [5e-324, 1e-320, math.ldexp(1, -1022) - 5e-324, math.ldexp(1, -1022), 1e-300,
              math.ldexp(1, -27), math.ldexp(1, -26), 1e-8, 2.0 ** -40]:
        cases.append((x, "tiny"))
        cases.append((-x, "tiny"))
    return cases


def sample_cases():
    rng = random.Random(20261212)
    cases = []
    for _ in range(200):
        x = math.ldexp(1 + rng.getrandbits(52) / 2.0 ** 52, rng.randint(-40, 62))
        cases.append((x if rng.random() < 0.5 else -x, "sample"))
    for _ in range(100):
        cases.append((radians(float(rng.randint(-10 ** 6, 10 ** 6))), "sample degrees"))
    return cases


def correctly_rounded(v):
    if abs(v) < mpmath.mpf(2) ** -1022:
        # A subnormal result: to the nearest multiple of 2^-1074.
        return math.ldexp(int(mpmath.nint(v * mpmath.mpf(2) ** 1074)), -1074)
    # float() of an mpf rounds to the nearest double.
    return float(v)


def shown_digits(d):
    """The 13 digits and the exponent NumberToText shows for the double d:
    its 17-digit decimal, rounded by the 14th digit."""
    mantissa, exponent = ("%.16e" % abs(d)).split("e")
    digits = int(mantissa.replace(".", ""))
    rounded = digits // 10 ** 4 + (1 if digits // 10 ** 3 % 10 >= 5 else 0)
    exponent = int(exponent)
    if rounded == 10 ** 13:
        rounded, exponent = 10 ** 12, exponent + 1
    return rounded, exponent


def true_digits(v):
    """The true value's 13 significant digits, rounded to nearest, and its
    exponent."""
    v = abs(v)
    exponent = int(mpmath.floor(mpmath.log10(v)))
    scaled = v * mpmath.mpf(10) ** (12 - exponent)
    if scaled >= 10 ** 13:
        exponent += 1
        scaled /= 10
    elif scaled < 10 ** 12:
        exponent -= 1
        scaled *= 10
    rounded = int(mpmath.nint(scaled))
    if rounded == 10 ** 13:
        rounded, exponent = 10 ** 12, exponent + 1
    return rounded, exponent


def expected(f, x):
    """The double nearest the true value among those whose 13-digit text
    (NumberToText) is the true value rounded to 13 digits: mostly the
    correctly rounded double, and its neighbour where the 17-digit step of
    the text would round that one the other way."""
    v = f(mpmath.mpf(x))
    d = correctly_rounded(v)
    if v == 0 or d == 0:
        return d
    want = true_digits(v)
    toward = math.inf if v > d else -math.inf
    candidate = d
    for _ in range(3):
        if shown_digits(candidate) == want:
            return candidate
        candidate = math.nextafter(candidate, toward)
    raise ValueError(f"no double shows the digits of {f.__name__}({x!r})")


def main():
    rows = []
    seen = set()
    for x, note in hard_cases() + sample_cases():
        if x in seen:
            continue
        seen.add(x)
        rows.append((x, note))
    out = sys.stdout
    out.write("// Made by make_trigonometry_cases.py (mpmath, 400 bits): the argument and\n")
    out.write("// the sine, cosine and tangent to give. Do not edit.\n")
    for x, note in rows:
        s = expected(mpmath.sin, x)
        c = expected(mpmath.cos, x)
        t = expected(mpmath.tan, x)
        out.write(f"{{{x.hex()}, {s.hex()}, {c.hex()}, {t.hex()}}},  // {note}: {x!r}\n")


if __name__ == "__main__":
    main()
