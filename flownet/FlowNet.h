#pragma once

#include "flownet/AddressIndex.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace math {
namespace matrix {
class SparseSystem;
}
} // namespace math

namespace design {

class MassFlowElement;
class MassFlowPort;

// The flows, pressures and flow directions a solved network's elements
// hold, with their names: where the network of the same subsystem built
// again for a neighbouring point (a cycle's next iteration) may start.
struct FlowNetState {
    struct Element {
        std::string name;
        double inletMDot, inletP, outletMDot, outletP;
        // The flow enters at the element's inlet port (not turned round).
        bool forward;
    };
    std::vector<Element> elements;
};

// The hydraulic network reachable from one mass-flow port, and its solver.
//
// A node is a junction (mutually connected ports) or an unconnected port (a
// boundary). solve() finds every element's mass flow and every free node
// pressure such that the mass balances at the junctions and at the ports
// with a fixed flow hold and each element's pressure drop equals the
// pressure difference across it, carrying and mixing the fluid composition
// along the flow. It is a Newton iteration in relative corrections of the
// flows and pressures on a sparse linear system of size E + A (E elements, A
// mass balances), with full steps; each element tells how its pressure drop
// answers a change of its flow and of its port pressures.
//
//   design::FlowNet net(path.build());
//   net.reset(1, 5e6);          // first guess: 1 kg/s and 5 MPa everywhere
//   net.solve();                // design::Exception 8 when it does not converge
//
// The network borrows its ports and elements; it is not copyable.
class FlowNet {
public:
    explicit FlowNet(MassFlowPort* port);
    FlowNet(const FlowNet&) = delete;
    FlowNet& operator=(const FlowNet&) = delete;
    virtual ~FlowNet();

    // Every port of the network gets mDot (kg/s) and p (Pa).
    void reset(double mDot, double p);
    // Code 5 for a network that is not a square system, 8 when it does not
    // converge within maxIterations, 6 when its solution has a negative node
    // pressure. Element and fluid failures pass through unchanged.
    void solve();
    // Solves starting from the flows, pressures and flow directions the
    // ports hold, for a network whose ports keep the solution of a slightly
    // different problem (the previous evaluation of a root search over one
    // of its settings): a few iterations instead of a cold start's many.
    // Near the solution the iteration takes the laws' exact derivatives and
    // converges quadratically. When that start does not converge within
    // warmIterations at the tight tolerance, or fails on the way, the flow
    // directions are put back and the network is solved as reset(1, 5e6)
    // and solve() would, with the same result and the same failures.
    void solveFromPresentState();
    // solveFromPresentState() when previous is the solved network of the
    // same elements (the ports then hold its solution), else reset(1, 5e6)
    // and solve(). Takes over previous's work storage either way.
    void solveAfter(FlowNet* previous);
    // What the ports hold now, element by element.
    FlowNetState state() const;
    // Puts s into the ports, every pressure times pressureScale, when s
    // names this network's elements in their order; returns whether it did
    // (the ports keep what they hold otherwise).
    bool adopt(const FlowNetState& s, double pressureScale);

    MassFlowElement* getElement(unsigned id) const;
    MassFlowElement* getElement(const std::string& name) const;
    // Appends every node port without a connection, in node order.
    void getBoundaryPorts(std::vector<MassFlowPort*>& v) const;
    // Appends the other ports of every junction of three or more ports
    // (unless one of them is already in v).
    void getBranchPorts(std::vector<MassFlowPort*>& v) const;
    // The elements' flows, pressures and powers on "THERMO".
    void print(const std::string& title);

    const std::vector<MassFlowPort*>& getNodes() const { return nodes; }
    const std::vector<MassFlowElement*>& getElements() const { return elements; }
    int getJunctionCount() const { return junctionCount; }
    // Whether solve() refuses a solution with a negative node pressure (on
    // by default). Root searches over pump powers and valve settings pass
    // through such states on their way; they switch it off and check their
    // final state with checkPressures().
    void setPressureCheck(bool on) { pressureCheck = on; }
    // Code 6 when a node pressure is negative.
    void checkPressures() const;
    // Iterations used by the last solve.
    int getIterations() const { return iterations; }

    static constexpr int maxIterations = 100;
    static constexpr int warmIterations = 25;

private:
    // Newton iterations up to the limit, with the laws' exact derivatives
    // or the first guess's slopes; true once converged.
    bool iterate(int limit, bool exact);
    void addToNet(MassFlowPort* port);
    // The index of the node the port belongs to, -1 for none.
    int nodeOf(const MassFlowPort* port) const;
    bool inNet(MassFlowPort* port) const;
    void countElements();
    // Each element's inlet and outlet node, each node's elements.
    void findIncidence();
    void propagateComponents(MassFlowPort* start);
    // The walk from one port, marking each element in `visited` once its
    // outlet holds its fluid.
    void propagateFrom(MassFlowPort* port);
    // The index in `elements` of an element of the network.
    std::size_t indexOf(const MassFlowElement* e) const;

    MassFlowPort* root;
    std::vector<MassFlowPort*> nodes;
    std::vector<MassFlowElement*> elements;
    // The elements' places in the list, and the walk's marks.
    AddressIndex<MassFlowElement> elementIndex;
    std::vector<char> visited;
    int junctionCount = 0;
    // The node of every port of the listed nodes.
    AddressIndex<MassFlowPort> portNode;
    // The node of each element's inlet and outlet port (-1 for none), and
    // the elements at each node in list order (from nodeElements[first[n]]
    // to before nodeElements[first[n + 1]]).
    std::vector<int> inletNode;
    std::vector<int> outletNode;
    std::vector<int> first;
    std::vector<int> nodeElements;
    // Storage of the iteration, kept from solve to solve (and handed on to
    // the next network of the same subsystem): nothing is allocated once
    // its sizes are reached.
    struct Work;
    std::unique_ptr<Work> work;
    double tolerance = 1e-8;
    int iterations = 0;
    bool pressureCheck = true;
};

} // namespace design
