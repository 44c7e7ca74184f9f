/*
 * Draws from process-wide state; lrand48 returns 0 to 2^31 - 1.
 */
#include "Classes/ProcessRandomSource.h"

#include <cstdlib>

long ProcessRandomSource::next() {
    return lrand48();
}
