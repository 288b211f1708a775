#include "thermo/ChemicalFormula.h"
#include "thermo/Exception.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using thermo::Atom;
using thermo::ChemicalElement;
using thermo::ChemicalFormula;

ChemicalFormula formula(std::initializer_list<std::pair<const char*, double>> entries)
{
    ChemicalFormula f;
    for (const auto& e : entries) {
        ChemicalElement element(e.first, e.second);
        f.add(&element);
    }
    return f;
}

TEST(ElementTable, FilledOnceWithEveryKindAndTheElectronAlias)
{
    ChemicalElement::initAtoms();
    ChemicalElement::initAtoms();
    EXPECT_EQ(ChemicalElement::getAtomCount(), 105u);
    EXPECT_EQ(ChemicalElement::getSymbolCount(), 106u);
    EXPECT_EQ(ChemicalElement::getMetalCount(), 58u);

    const Atom* e = ChemicalElement::getAtom("E-");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e, ChemicalElement::getAtom("E"));
    EXPECT_EQ(e->getType(), 0);
    EXPECT_EQ(e->getWeight(), 0.00054858026);

    struct Case {
        int type;
        const char* symbol;
        int valency;
        double weight;
        bool metal;
    };
    const Case cases[] = {
        {1, "H", 1, 1.00794, false},     {9, "O", -2, 15.9994, false},    {14, "AL", 3, 26.9815386, true},
        {31, "ZN", 2, 65.409, true},     {92, "PA", 5, 231.03588, false}, {98, "BK", 3, 247.0703, false},
        {104, "LR", 3, 260, false},
    };
    for (const Case& c : cases) {
        auto type = static_cast<Atom::TYPE>(c.type);
        EXPECT_EQ(ChemicalElement::getName(type), c.symbol);
        const Atom* atom = ChemicalElement::getAtom(c.symbol);
        ASSERT_NE(atom, nullptr) << c.symbol;
        EXPECT_EQ(atom->getType(), c.type);
        EXPECT_EQ(atom->getValency(), c.valency);
        EXPECT_EQ(atom->getWeight(), c.weight);
        EXPECT_EQ(ChemicalElement::isMetal(type), c.metal) << c.symbol;
        EXPECT_EQ(ChemicalElement::M(type, 2.0), 2 * c.weight);
    }
    for (const char* symbol : {"He", "h", "H2", ""}) EXPECT_FALSE(ChemicalElement::isValid(symbol)) << symbol;
    EXPECT_TRUE(ChemicalElement::isValid("HE"));
    EXPECT_EQ(ChemicalElement::getAtom("Xx"), nullptr);
}

TEST(ChemicalFormula, AddMergesByKindInOrderOfFirstAppearance)
{
    ChemicalElement::initAtoms();
    ChemicalFormula water = formula({{"H", 1}, {"O", 1}});
    ChemicalElement h2("H", 2);
    water.add(&h2);
    ASSERT_EQ(water.size(), 2u);
    EXPECT_EQ(water[0].getType(), ChemicalElement::getAtom("H")->getType());
    EXPECT_EQ(water[0].getNumber(), 3.0);
    EXPECT_EQ(h2.getNumber(), 2.0);

    ChemicalFormula half;
    half.add(formula({{"C", 1}, {"O", 2}}), 0.5);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(ChemicalElement::getName(half[0].getType()), "C");
    EXPECT_EQ(half[0].getNumber(), 0.5);
    EXPECT_EQ(half[1].getNumber(), 1.0);

    // Adding a formula to itself doubles it.
    half.add(half, 1.0);
    EXPECT_EQ(half[1].getNumber(), 2.0);
    EXPECT_NEAR(half.getM(), 12.0107 + 2 * 15.9994, 1e-12);

    // A copy owns its entries.
    auto* source = new ChemicalFormula(water);
    ChemicalFormula copy(*source);
    delete source;
    EXPECT_EQ(copy[0].getNumber(), 3.0);
}

TEST(ChemicalFormula, EqualityIgnoresFractionsOfAnAtomButNotOrder)
{
    ChemicalElement::initAtoms();
    struct Case {
        ChemicalFormula a, b;
        bool equal;
    };
    const Case cases[] = {
        {formula({{"H", 2}, {"O", 1}}), formula({{"H", 2}, {"O", 1}}), true},
        {formula({{"H", 2}, {"O", 1}}), formula({{"H", 2.9}, {"O", 1}}), true},
        {formula({{"H", 2}, {"O", 1}}), formula({{"H", 3}, {"O", 1}}), false},
        {formula({{"H", 2}, {"O", 1}}), formula({{"O", 1}, {"H", 2}}), false},
        {formula({{"H", 2}, {"O", 1}}), formula({{"H", 2}}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_TRUE(ChemicalElement("H", 1) == ChemicalElement("H", 2));
    EXPECT_FALSE(ChemicalElement("H", 1) == ChemicalElement("D", 1));
}

TEST(ChemicalElement, UnknownSymbolIsRefused)
{
    ChemicalElement::initAtoms();
    try {
        ChemicalElement e("XX", 1);
        FAIL();
    } catch (const thermo::Exception& e) {
        EXPECT_EQ(e.getType(), 3u);
    }
}

} // namespace
