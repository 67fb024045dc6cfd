/*
 * Checks the scene tree and the life of the components on it: lookup, sibling order, reparenting,
 * lifecycle notices, update order and destruction. Small components either write their notices to
 * a shared journal or count their updates, and the tests compare the result after running frames
 * by hand. Destruction is the recurring theme: Destroy only marks an object, and the frame that
 * follows, or is already running, retires and frees it. Raw pointers to destroyed objects must not
 * be used after that frame, which is why handles are checked instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"

using namespace engine;

namespace {

// Records lifecycle notices in one shared journal so their order across components shows.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
};

class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    // Not owned, and null until a test sets it. Notices sent while it is null are dropped, which
    // includes the Awake and OnEnable that run inside AddComponent.
    Journal* journal = nullptr;
    std::string tag = "r";
    void Awake() override { Log("awake"); }
    void OnEnable() override { Log("enable"); }
    void Start() override { Log("start"); }
    void Update() override { Log("update"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }
    void OnParentChanged() override { Log("parent"); }

private:
    void Log(const char* what) {
        // The tag is read at the moment of the notice, so a test may change it after adding the
        // component.
        if (journal) journal->Add(tag + ":" + what);
    }
};
// Makes the class known to the factory, which creating a component from the string "Recorder"
// depends on. Counter is only ever added by type and needs no such entry.
ENGINE_REGISTER_COMPONENT(Recorder);

class Counter : public Component {
    ENGINE_COMPONENT(Counter)
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Hands over the lines and leaves the journal empty, so each check sees only what happened since
// the previous one.
std::vector<std::string> Drain(Journal& j) {
    std::vector<std::string> out;
    out.swap(j.lines);
    return out;
}

}  // namespace

TEST(Node, FindsByNameAndPathWithSpaces) {
    Player player;
    Scene& scene = player.GetScene();
    Node* canvas = scene.CreateNode("Canvas");
    Node* page = canvas->CreateChild("Main Play");
    Node* board = page->CreateChild("Letter Board");
    page->CreateChild("Side Bar");

    EXPECT_EQ(scene.Find("Canvas/Main Play/Letter Board"), board);
    // A search from a node starts with its children, so the path leaves out the node's own name,
    // while a search from the scene starts with a root node.
    EXPECT_EQ(canvas->Find("Main Play/Letter Board"), board);
    EXPECT_EQ(canvas->FindChild("Main Play"), page);
    EXPECT_EQ(scene.Find("Canvas/Main Play/Nope"), nullptr);
    EXPECT_EQ(scene.Find("Nope"), nullptr);
    EXPECT_EQ(board->Path(), "Canvas/Main Play/Letter Board");
}

// The order goes from a, b, c to c, a, b, then to c, b, a, and finally to b, c, a. Moving one
// child shifts the others but keeps their order among themselves.
TEST(Node, SiblingOrderCanBeChanged) {
    Player player;
    Node* root = player.GetScene().CreateNode("root");
    Node* a = root->CreateChild("a");
    Node* b = root->CreateChild("b");
    Node* c = root->CreateChild("c");
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(root->Child(1), a);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    b->SetSiblingIndex(0);
    EXPECT_EQ(b->SiblingIndex(), 0);
    EXPECT_EQ(c->SiblingIndex(), 1);
}

TEST(Node, SetParentKeepsWorldOrLocalValues) {
    Player player;
    Scene& scene = player.GetScene();
    Node* parent = scene.CreateNode("parent");
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotationZ(90);
    Node* child = scene.CreateNode("child");
    child->SetLocalPosition({10, 20, 0});

    // Keeping the world values means that new local ones are worked out by undoing the parent's
    // transform. World (10, 20) less (100, 50) is (-90, -30), turned back by 90 degrees it is
    // (-30, 90), and halved it is a local position of (-15, 45).
    child->SetParent(parent, /*keepWorld=*/true);
    Vec3 world = child->Position();
    EXPECT_NEAR(world.x, 10, 1e-3);
    EXPECT_NEAR(world.y, 20, 1e-3);
    EXPECT_NEAR(child->LossyScale().x, 1, 1e-5);
    EXPECT_NEAR(child->RotationZ(), 0, 1e-4);

    Node* other = scene.CreateNode("other");
    other->SetLocalPosition({10, 20, 0});
    other->SetParent(parent, /*keepWorld=*/false);
    EXPECT_EQ(other->LocalPosition(), Vec3(10, 20, 0));
    // Rotated 90 degrees and scaled twice: local (10, 20) lands at (100 - 40, 50 + 20).
    EXPECT_NEAR(other->Position().x, 60, 1e-3);
    EXPECT_NEAR(other->Position().y, 70, 1e-3);
}

// The refused call changes nothing: a stays a root and b stays its child. Accepting it would cut
// both loose from the scene in a loop that no walk up the parents could leave.
TEST(Node, RefusesToBecomeItsOwnAncestor) {
    LogCapture log;
    Player player;
    Node* a = player.GetScene().CreateNode("a");
    Node* b = a->CreateChild("b");
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(log.Contains("cycle"));
}

TEST(Node, LifecycleNoticesFollowActiveAndEnabled) {
    Journal j;  // outlives the player: components log into it while the scene goes
    Player player;
    Node* root = player.GetScene().CreateNode("root");
    Node* child = root->CreateChild("child");
    auto* r = child->AddComponent<Recorder>();
    r->journal = &j;
    // Awake and OnEnable ran inside AddComponent before the journal was set; watch what follows.
    EXPECT_TRUE(r->IsActiveAndEnabled());

    // Switching off an ancestor disables the component although the child's own flag stays true;
    // the two queries below tell these states apart.
    root->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(Drain(j), (std::vector<std::string>{"r:disable"}));

    player.RunFrame(0.016f);  // inactive: no Start, no Update
    EXPECT_TRUE(Drain(j).empty());

    root->SetActive(true);
    player.RunFrame(0.016f);
    // Enable comes from SetActive itself, while start and update come from the frame. Start was
    // held back by the inactive frame before and runs only once.
    EXPECT_EQ(Drain(j), (std::vector<std::string>{"r:enable", "r:start", "r:update"}));

    r->SetEnabled(false);
    r->SetEnabled(false);  // no second notice
    EXPECT_EQ(Drain(j), (std::vector<std::string>{"r:disable"}));

    Node* elsewhere = player.GetScene().CreateNode("elsewhere");
    elsewhere->SetActive(false);
    r->SetEnabled(true);
    child->SetParent(elsewhere);
    // Moving under an inactive node disables the component first and reports the new parent
    // afterwards.
    EXPECT_EQ(Drain(j), (std::vector<std::string>{"r:enable", "r:disable", "r:parent"}));

    child->Destroy();
    EXPECT_TRUE(Drain(j).empty());  // deferred
    player.RunFrame(0.016f);
    // There is no second disable, because the move under the inactive node had already disabled
    // the component.
    EXPECT_EQ(Drain(j), (std::vector<std::string>{"r:destroy"}));
}

TEST(Node, ComponentsAreFoundByTypeAndCreatedByName) {
    Player player;
    Node* n = player.GetScene().CreateNode("n");
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    Component* byName = n->AddComponent("Recorder");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->ClassName(), "Recorder");
    EXPECT_EQ(n->GetComponent<Recorder>(), byName);
    EXPECT_EQ(n->GetOrAddComponent<Recorder>(), byName);
    EXPECT_NE(n->GetOrAddComponent<Counter>(), nullptr);
    // Asking for the base type matches every component on the node, here the Recorder and the
    // Counter.
    EXPECT_EQ(n->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(n->GetComponentByName("Recorder"), byName);

    LogCapture log;
    EXPECT_EQ(n->AddComponent("NoSuchComponent"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchComponent"));
    EXPECT_TRUE(ComponentFactory::IsRegistered("Recorder"));
}

TEST(Node, GetComponentInChildrenAndParent) {
    Player player;
    Node* root = player.GetScene().CreateNode("root");
    Node* mid = root->CreateChild("mid");
    Node* leaf = mid->CreateChild("leaf");
    auto* counter = leaf->AddComponent<Counter>();
    auto* rec = root->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Counter>(), counter);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), rec);
    // The leaf keeps its own active flag but is now inactive through its parent, and that is
    // enough for the default search to pass it by.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Counter>(/*includeInactive=*/true), counter);
}

// A component that destroys other nodes and itself while the update pass walks the list.
class Destroyer : public Component {
    ENGINE_COMPONENT(Destroyer)
public:
    std::vector<Node*> victims;
    // Works on its own node and scene after calling Destroy on that node, which holds only because
    // freeing waits until the end of the frame.
    void Update() override {
        for (Node* v : victims) v->Destroy();
        victims.clear();
        GetNode()->Destroy();
        GetNode()->GetScene()->CreateNode("born during update")->AddComponent<Counter>();
    }
};

TEST(Node, DestroyDuringUpdateIsDeferredAndSafe) {
    Player player;
    Scene& scene = player.GetScene();
    std::vector<Counter*> counters;
    std::vector<Handle<Node>> handles;
    Node* killer = scene.CreateNode("killer");
    // Added before the counters, so its update runs first and the victims are destroyed while the
    // pass still has them ahead.
    auto* d = killer->AddComponent<Destroyer>();
    for (int i = 0; i < 5; ++i) {
        Node* n = scene.CreateNode("n" + std::to_string(i));
        counters.push_back(n->AddComponent<Counter>());
        handles.emplace_back(n);
        d->victims.push_back(n);
    }
    Handle<Node> killerHandle(killer);
    Handle<Counter> counterHandle(counters[0]);

    player.RunFrame(0.016f);
    // Destroyed this frame: still readable until the end of the frame, skipped by the rest of the pass.
    for (auto& h : handles) EXPECT_FALSE(h);
    EXPECT_FALSE(killerHandle);
    EXPECT_FALSE(counterHandle);
    // The node made during the pass waits for the next frame's update.
    Node* born = scene.Find("born during update");
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->GetComponent<Counter>()->updates, 0);
    player.RunFrame(0.016f);
    EXPECT_EQ(born->GetComponent<Counter>()->updates, 1);
    // The killer and its five victims are gone, so the node born during the update is the only
    // root left.
    EXPECT_EQ(scene.RootCount(), 1u);
}

TEST(Node, HandlesReadAbsentAfterDestroyAndSeePendingDestroy) {
    Player player;
    Node* parent = player.GetScene().CreateNode("parent");
    Node* child = parent->CreateChild("child");
    auto* c = child->AddComponent<Counter>();
    Handle<Node> hn(child);
    Handle<Counter> hc(c);
    // A handle to a derived component converts to one for its base and must go absent together
    // with it.
    Handle<Component> hbase(hc);

    // Destroying the parent marks the whole subtree at once, so the child already counts as
    // destroyed although nobody called Destroy on it.
    parent->Destroy();
    EXPECT_TRUE(hn);                   // still there until the frame ends
    EXPECT_EQ(hn.GetLive(), nullptr);  // but already on its way out
    EXPECT_TRUE(child->IsDestroyed());
    player.RunFrame(0.016f);
    EXPECT_FALSE(hn);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hbase);
    EXPECT_EQ(hn.Get(), nullptr);
}

// A button whose tint target is its child's image: the parent is told last and must still find the child's
// component (the subtree is freed only once every component in it has been retired).
class ReadsChildOnDisable : public Component {
    ENGINE_COMPONENT(ReadsChildOnDisable)
public:
    Counter* child = nullptr;
    int* seen = nullptr;
    void OnDisable() override {
        // The added 100 separates a notice that read a count of zero from one that never came,
        // which would leave the value at 0.
        if (child && seen) *seen = child->updates + 100;
    }
};

TEST(Node, AParentStillReadsItsChildsComponentsWhileTheSubtreeIsDestroyed) {
    int seen = 0;
    {
        Player player;
        Node* parent = player.GetScene().CreateNode("button");
        auto* reader = parent->AddComponent<ReadsChildOnDisable>();
        reader->child = parent->CreateChild("image")->AddComponent<Counter>();
        reader->seen = &seen;
        player.RunFrame(0.016f);
        parent->Destroy();
        player.RunFrame(0.016f);
        // One update from the first frame plus 100. The child was destroyed before the second
        // frame and is not updated in it.
        EXPECT_EQ(seen, 101);
        EXPECT_EQ(player.GetScene().RootCount(), 0u);
        // The same when the whole scene goes with the player.
        Node* again = player.GetScene().CreateNode("button");
        auto* second = again->AddComponent<ReadsChildOnDisable>();
        second->child = again->CreateChild("image")->AddComponent<Counter>();
        second->seen = &seen;
        // Cleared so that the value checked below can only come from the player's destruction at
        // the end of this scope. No frame runs in between, so the child's count is 0 and the
        // expected result is 100.
        seen = 0;
    }
    EXPECT_EQ(seen, 100);
}

TEST(Node, DestroyingAComponentLeavesTheNode) {
    Journal j;  // outlives the player: components log into it while the scene goes
    Player player;
    Node* n = player.GetScene().CreateNode("n");
    auto* r = n->AddComponent<Recorder>();
    r->journal = &j;
    auto* counter = n->AddComponent<Counter>();
    r->Destroy();
    player.RunFrame(0.016f);
    EXPECT_EQ(Drain(j), (std::vector<std::string>{"r:disable", "r:destroy"}));
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(n->GetComponent<Counter>(), counter);
    // The counter on the same node goes on being updated while its neighbour is removed.
    EXPECT_EQ(counter->updates, 1);
}

TEST(Node, UpdateOrderIsTheOrderComponentsWereAdded) {
    Journal j;  // outlives the player: components log into it while the scene goes
    Player player;
    Scene& scene = player.GetScene();
    Node* b = scene.CreateNode("b");
    Node* a = scene.CreateNode("a");
    auto* r1 = b->AddComponent<Recorder>();
    auto* r2 = a->AddComponent<Recorder>();
    auto* r3 = b->AddComponent<Recorder>();
    r1->tag = "1", r2->tag = "2", r3->tag = "3";
    for (auto* r : {r1, r2, r3}) r->journal = &j;
    a->SetAsFirstSibling();  // tree order does not change update order
    player.RunFrame(0.016f);
    player.RunFrame(0.016f);
    // Each component starts directly before its own first update, not in a separate pass ahead of
    // all updates. In the second frame only the updates remain, in the same order.
    EXPECT_EQ(Drain(j), (std::vector<std::string>{"1:start", "1:update", "2:start", "2:update", "3:start", "3:update",
                                                  "1:update", "2:update", "3:update"}));
}
