#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

// Table rows carry their own name, so each case shows up under it.
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// In the including file's own unnamed namespace, where its table rows live, so that GoogleTest
// finds it for them. A row then prints as its name: otherwise GoogleTest prints its raw bytes,
// pointers included, and ctest's list of tests changes from one build to the next.
namespace {

template <typename Row>
    requires requires(const Row& row) {
        { row.name } -> std::convertible_to<const char*>;
    }
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

} // namespace
