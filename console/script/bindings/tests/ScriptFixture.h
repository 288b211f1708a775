#pragma once

// The fixture of the bindings' tests: a script engine over the standard
// species databases, and the failures a script lets escape as their text.

#include "zorvans/Zorvans.h"

#include "runtime/Exception.h"
#include "thermo/Database.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <stdexcept>
#include <string>

class Bindings : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "zorvans_tests";
        static char* argv[] = {name, nullptr};
        application = new QCoreApplication(argc, argv);
        zorvanInitializeWithPath(ZORVAN_RESOURCES_DIR, "", "", false);
    }
    static void TearDownTestSuite()
    {
        zorvanFinalize();
        delete application;
        application = nullptr;
    }

    void SetUp() override { engine.reset(zorvanScriptingInitialize()); }
    void TearDown() override { zorvanScriptingFinalize(engine.release()); }

    QScriptValue run(const char* program) { return zorvanScriptingEvaluate(engine.get(), program); }

    // The message of the failure that the script lets escape.
    std::string failureOf(const char* program)
    {
        try {
            run(program);
        } catch (const runtime::Exception& e) {
            return e.getMessage();
        }
        return "(no failure)";
    }

    static const thermo::Species& library(const char* name)
    {
        const thermo::Species* s = thermo::Database::getInstance()->find(name);
        if (!s) throw std::runtime_error(std::string("not in the database: ") + name);
        return *s;
    }

    static inline QCoreApplication* application = nullptr;
    std::unique_ptr<QScriptEngine> engine;
};
