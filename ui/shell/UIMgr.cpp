#include "ui/shell/UIMgr.h"

#include <algorithm>

#include "core/D.h"
#include "engine/loop/Player.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/EventSystem.h"
#include "ui/shell/GamePageRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIMgr);

void BasePage::CloseUI() {
    if (UIMgr::Inst && UIType) UIMgr::Inst->ClosePage(*UIType, IsRemove, true);
}

std::map<const BaseUIType*, UIMgr::Info>& UIMgr::Registry() {
    static std::map<const BaseUIType*, Info> registry;
    return registry;
}

void UIMgr::RegisterPage(const BaseUIType& type, const BaseUILayer& layer, PageFactory factory) {
    Registry()[&type] = Info{&layer, std::move(factory)};
}

UIMgr* UIMgr::Create(engine::Node* go) {
    auto* mgr = go->AddComponent<UIMgr>();
    Inst = mgr;
    mgr->Init();
    mgr->LoadInfo();
    return mgr;
}

void UIMgr::Init() {}

void UIMgr::LoadInfo() {
    GamePageRegistry::RegisterAll();
}

void UIMgr::Release() {
    for (auto& [type, handle] : _pages)
        if (BasePage* page = handle.Get()) page->GetNode()->Destroy();
    _pages.clear();
    _createOrder.clear();
    _backStack.clear();
    _transforms.clear();
    if (Inst == this) Inst = nullptr;
    Destroy();
}

void UIMgr::OnDestroy() {
    if (Inst == this) Inst = nullptr;
}

engine::Node* UIMgr::LayerNode(const BaseUILayer& layer) {
    if (engine::Node* n = _layers[&layer].Get()) return n;
    engine::Scene* scene = GetScene();
    engine::Node* canvas = scene->Find(UICanvasRoot);
    if (!canvas) canvas = scene->CreateNode(UICanvasRoot);
    engine::Node* node = canvas->CreateChild(layer.Value);
    _layers[&layer] = node;
    return node;
}

void UIMgr::AddTransform(const std::string& name, engine::Node* node) {
    auto it = _transforms.find(name);
    if (it != _transforms.end() && it->second.GetLive()) {
        D::Error("[UIManager] Duplicate registration transform, " + name);
        return;
    }
    _transforms[name] = node;
}

void UIMgr::RemoveTransform(const std::string& name) {
    _transforms.erase(name);
}

engine::Node* UIMgr::QueryTransform(const std::string& name) const {
    auto it = _transforms.find(name);
    engine::Node* node = it == _transforms.end() ? nullptr : it->second.GetLive();
    if (!node) D::Error("[UIManager] The transform is not exist, " + name);
    return node;
}

BasePage* UIMgr::GetPage(const BaseUIType& type, bool isNegative) {
    if (BasePage* page = _pages[&type].Get()) return page;
    if (isNegative) return nullptr;
    auto it = Registry().find(&type);
    if (it == Registry().end()) {
        D::Error("[UIManager] Info is null, getting fail, {0}", type);
        return nullptr;
    }
    engine::Node* root = LayerNode(*it->second.layer)->CreateChild(type.Value);
    root->SetActive(false);
    BasePage* page = it->second.factory(root);
    page->UIType = &type;
    page->Layer = it->second.layer;
    _pages[&type] = page;
    _createOrder.push_back(&type);
    page->Init();
    return page;
}

bool UIMgr::IsOpen(const BaseUIType& type) const {
    auto it = _pages.find(&type);
    BasePage* page = it == _pages.end() ? nullptr : it->second.Get();
    return page && page->IsOpen;
}

void UIMgr::OpenPage(const BaseUIType& type, std::shared_ptr<PageArg> arg) {
    if (!Registry().count(&type)) {
        D::Error("[UIManager] Info is null, opening fail, {0}", type);
        return;
    }
    BasePage* page = GetPage(type);
    if (!page || page->IsOpen) return;
    page->IsOpen = true;
    page->GetNode()->SetActive(true);
    page->GetNode()->SetAsLastSibling();
    _backStack.push_back(&type);
    page->Prepare(std::move(arg));
    page->AddEvent();
    engine::Handle<BasePage> handle(page);
    auto done = [handle] {
        if (BasePage* p = handle.Get()) {
            p->IsPlaying = false;
            p->InAnimComplete();
        }
    };
    if (page->IsShowAnim) {
        page->IsPlaying = true;
        SetInputActive(false);
        page->PlayInAnimation([this, done] {
            SetInputActive(true);
            done();
        });
    } else {
        done();
    }
}

void UIMgr::ClosePage(const BaseUIType& type, bool isRemove, bool closeAnim) {
    BasePage* page = _pages[&type].Get();
    if (!page || !page->IsOpen) return;
    page->IsOpen = false;
    page->RemoveEvent();
    _backStack.erase(std::remove(_backStack.begin(), _backStack.end(), &type), _backStack.end());
    engine::Handle<BasePage> handle(page);
    const BaseUIType* id = &type;
    auto hidden = [this, handle, id, isRemove] {
        BasePage* p = handle.Get();
        if (!p) return;
        p->IsPlaying = false;
        p->OutAnimComplete();
        if (isRemove || p->IsRemove) {
            p->GetNode()->Destroy();
            _pages.erase(id);
            _createOrder.erase(std::remove(_createOrder.begin(), _createOrder.end(), id), _createOrder.end());
        } else if (!p->IsOpen) {
            p->GetNode()->SetActive(false);
        }
    };
    if (closeAnim && page->IsShowAnim) {
        page->IsPlaying = true;
        SetInputActive(false);
        page->PlayOutAnimation([this, hidden] {
            SetInputActive(true);
            hidden();
        });
    } else {
        hidden();
    }
}

void UIMgr::SetInputActive(bool flag) {
    if (flag) {
        --_inputFlagCount;
    } else {
        ++_inputFlagCount;
    }
    ApplyInput();
}

void UIMgr::ApplyInput() {
    if (engine::EventSystem* events = engine::EventSystem::CurrentOf(GetPlayer()))
        events->SetEnabled(_inputFlagCount <= 0);
}

void UIMgr::DelaySetInputActive(bool flag, float time, std::function<void()> callback) {
    auto delayed = [](UIMgr* self, bool f, float t, std::function<void()> cb) -> engine::Routine {
        engine::WaitSeconds wait(t);
        co_await wait;
        self->SetInputActive(f);
        if (cb) cb();
    };
    StartRoutine(delayed(this, flag, time, std::move(callback)));
}

void UIMgr::Update() {
    // From the last created page to the first, as pages expect; by index, since a page may open another.
    for (size_t i = _createOrder.size(); i-- > 0;) {
        if (i >= _createOrder.size()) continue;
        auto it = _pages.find(_createOrder[i]);
        BasePage* page = it == _pages.end() ? nullptr : it->second.Get();
        if (page && page->IsOpen) page->OnUpdate();
    }
    engine::Player* player = GetPlayer();
    if (player && player->Input().BackPressedThisFrame() && InputEnabled() && !_backStack.empty()) {
        if (BasePage* top = _pages[_backStack.back()].Get()) top->OnBack();
    }
}

}  // namespace game
