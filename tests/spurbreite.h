// Tests run for every width of vector lanes (1, 4, 8) as their parameter; a width the processor
// or the build lacks (eight lanes only with QUARTIC_ACHT_SPUREN) is skipped, not passed.
#pragma once

#include <gtest/gtest.h>

#include "schritt/schnellweg_n.h"

class JedeSpurbreite : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (GetParam() > quartic::schritt::schnell_breite())
            GTEST_SKIP() << "no lanes of width " << GetParam() << " in this processor and build";
    }
};
