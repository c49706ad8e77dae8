#pragma once

#include <gtest/gtest.h>

// Table rows carry their own name, so each case shows up under it.
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}
