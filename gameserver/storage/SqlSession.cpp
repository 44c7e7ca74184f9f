/*
 * Reads single cells of a result leniently: a missing row, a missing column or a NULL reads as 0
 * or empty text.
 */
#include "gameserver/storage/SqlSession.h"

#include <charconv>

namespace gameserver {

std::int64_t SqlResult::integer(std::size_t row, std::size_t column) const {
    if (row >= rows.size() || column >= rows[row].size() || !rows[row][column]) {
        return 0;
    }
    const std::string& value = *rows[row][column];
    std::int64_t number = 0;
    // Leading digits count: "12.5" gives 12, "abc" leaves 0.
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

std::string SqlResult::text(std::size_t row, std::size_t column) const {
    if (row >= rows.size() || column >= rows[row].size() || !rows[row][column]) {
        return {};
    }
    return *rows[row][column];
}

}  // namespace gameserver
