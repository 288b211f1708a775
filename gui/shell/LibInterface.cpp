#include "LibInterface.h"

#include "performance/EntryPoints.h"
#include "util/BufferLogger.h"

#include <new>

LibInterface* libInterface = new (std::nothrow) LibInterface();

LibInterface::LibInterface() : logger(new util::BufferLogger(20480, true)), config(nullptr)
{
    logger->setWarn(20480, true);
    logger->setError(20480, true);
}

LibInterface::~LibInterface()
{
    releaseProject();
}

void LibInterface::releaseProject()
{
    deleteConfig(config);
    config = nullptr;
}

void LibInterface::loadProject(const char* path)
{
    holdProject(readProject(path));
}

thermo::input::ConfigFile* LibInterface::readProject(const char* path)
{
    return loadConfig(path);
}

void LibInterface::holdProject(thermo::input::ConfigFile* project)
{
    releaseProject();
    config = project;
}

thermo::input::ConfigFile* LibInterface::newProject(const char* path)
{
    releaseProject();
    config = newConfig(path ? path : "");
    return config;
}

void LibInterface::writeProject(const char* path, bool flag)
{
    writeConfig(config, path, flag);
}

performance::TheoreticalPerformance* LibInterface::run()
{
    return ::run(config);
}

performance::ThrottlingPerformance* LibInterface::runThrottling(performance::TheoreticalPerformance* nominal,
                                                                double ratio, bool flag)
{
    return ::run(nominal, ratio, flag);
}
