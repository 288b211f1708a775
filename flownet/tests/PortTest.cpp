#include "FlownetTesting.h"

#include "flownet/Exception.h"
#include "flownet/FlowElement.h"

#include <gtest/gtest.h>

using namespace design;
using namespace flownet_testing;

TEST(Port, ConnectingDifferentKindsIsRefused)
{
    MassFlowElement a("a"), b("b");
    try {
        a.outletPort()->connect(&b.getInPowerTransmissionPort());
        FAIL() << "no exception";
    } catch (const design::Exception& e) {
        EXPECT_EQ(e.getType(), 5u);
        EXPECT_STREQ(e.what(), "Invalid port use");
    }
    EXPECT_FALSE(a.outletPort()->isConnected());
    EXPECT_FALSE(b.getInPowerTransmissionPort().isConnected());
}

TEST(Port, JunctionsAreSymmetricAndTransitive)
{
    MassFlowElement x("x"), y("y"), z("z"), w("w");
    Port* X = x.outletPort();
    Port* Y = y.inletPort();
    Port* Z = z.inletPort();
    Port* W = w.inletPort();
    X->connect(X);
    EXPECT_FALSE(X->isConnected());
    X->connect(Y);
    X->connect(Y);
    EXPECT_EQ(X->connectedSize(), 1);
    Z->connect(Y);
    for (Port* p : {X, Y, Z}) EXPECT_EQ(p->connectedSize(), 2);
    EXPECT_TRUE(Z->isConnected(X));
    W->connect(Z);
    for (Port* p : {X, Y, Z, W}) EXPECT_EQ(p->connectedSize(), 3);
    EXPECT_EQ(W->getConnectedMinId(false)->getOwner(), &x);
    EXPECT_EQ(X->getConnectedMinId(true), X);

    W->disconnect();
    EXPECT_FALSE(W->isConnected());
    for (Port* p : {X, Y, Z}) EXPECT_EQ(p->connectedSize(), 2);
}

TEST(Port, DestroyingOneSideLeavesThePeerAlone)
{
    MassFlowElement keep("keep");
    {
        MassFlowElement gone("gone");
        keep.outletPort()->connect(gone.inletPort());
        gone.inletPort()->disconnect();
    }
    EXPECT_FALSE(keep.outletPort()->isConnected());
    // Destroyed while still connected: the peer is not touched by the
    // destructor (under AddressSanitizer this would show a use after free).
    auto a = std::make_unique<MassFlowElement>("a");
    auto b = std::make_unique<MassFlowElement>("b");
    a->outletPort()->connect(b->inletPort());
    b.reset();
    a.reset();
}

TEST(Port, DirectionsAndBalance)
{
    MassFlowElement in("in"), out1("out1"), out2("out2");
    MassFlowPort* P = in.inletPort();
    P->invertDirection();
    EXPECT_EQ(P->getDirection(), Port::OUTLET);
    P->invertDirection();
    EXPECT_EQ(P->getDirection(), Port::INLET);
    in.getInPowerTransmissionPort().invertDirection();
    EXPECT_EQ(in.getInPowerTransmissionPort().getDirection(), Port::INLET);

    P->connect(out1.outletPort());
    P->connect(out2.outletPort());
    P->setMDot(2);
    out1.outletPort()->setMDot(1);
    out2.outletPort()->setMDot(1);
    EXPECT_EQ(P->getConnectedMDot(), 0.0);
}

TEST(Port, AssignedCompositionSurvivesReset)
{
    loadDatabases();
    auto lox = pure("O2(L)", 90.0);
    MassFlowElement e("e");
    e.inletPort()->setP(4e6);
    e.inletPort()->addMixture(lox.get(), 1.0, true);
    e.inletPort()->resetComponent();
    ASSERT_EQ(e.inletPort()->getFluid()->getMixture()->size(), 1u);
    EXPECT_EQ(e.inletPort()->getFluid()->getMixture()->_getSpecies(0).getP(), 4e6);
    e.outletPort()->addMixture(lox.get(), 1.0, false);
    e.outletPort()->resetComponent();
    EXPECT_EQ(e.outletPort()->getFluid()->getMixture()->size(), 0u);
}

TEST(Port, BoundaryConditions)
{
    MassFlowElement e("e");
    EXPECT_EQ(e.inletPort()->getBoundaryConditions(), nullptr);
    e.inletPort()->setBoundaryConditions(new MassFlowBoundaryConditions(2.0, true, false));
    auto* bc = massFlowConditions(e.inletPort());
    ASSERT_NE(bc, nullptr);
    EXPECT_TRUE(bc->isMDotSet());
    EXPECT_FALSE(bc->isPSet());
    EXPECT_EQ(bc->getP(), 0.0);
    bc->setP(3e6);
    bc->removeP();
    EXPECT_FALSE(bc->isPSet());
    MassFlowBoundaryConditions copy(bc);
    EXPECT_EQ(copy.getMDot(), 2.0);
    e.inletPort()->setBoundaryConditions(new MassFlowBoundaryConditions(1.0, 5e6));
    EXPECT_EQ(massFlowConditions(e.inletPort())->getP(), 5e6);
}
