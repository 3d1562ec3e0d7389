// Tests run for every width of vector lanes (1, 4, 8) as their parameter; a width the processor
// lacks is skipped, not passed.
#pragma once

#include <gtest/gtest.h>

#include "schritt/schnellweg_n.h"

class JedeSpurbreite : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (GetParam() > quartic::schritt::schnell_breite())
            GTEST_SKIP() << "the processor has no lanes of width " << GetParam();
    }
};
