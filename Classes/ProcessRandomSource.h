#pragma once

#include "Classes/RandomSource.h"

// The C library's process-wide 48-bit generator, which the support library reseeds from the
// clock as it draws. Main thread only.
class ProcessRandomSource : public RandomSource {
public:
    long next() override;
};
