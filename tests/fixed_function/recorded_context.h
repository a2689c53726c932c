// The fixture of the fixed-function tests: a context of the module, current
// on a 16 x 16 surface, over the recording driver.
#pragma once

#include "fixed_function/fixed_function.h"
#include "tests/fixed_function/recording_driver.h"

#include <gtest/gtest.h>

class RecordedContext : public ::testing::Test {
protected:
    void SetUp() override {
        fixed_function::useDriver(recording_driver::table());
        context = fixed_function::createContext();
        fixed_function::makeCurrent(context, 0, 16, 16);
    }
    void TearDown() override {
        fixed_function::makeCurrent(nullptr, 0, 0, 0);
        fixed_function::destroyContext(context);
    }
    fixed_function::Context* context = nullptr;
};
