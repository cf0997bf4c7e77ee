// The document template: creates a document with its child frame and view inside the
// main frame, runs the view's initial update, and closes documents again. The program
// registers one template (resource 129: CVXM350Doc, CChildFrame, CVXM350View); the start
// page asks it for a frame with the start-page view instead.
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CChildFrame;
class CMainFrame;
class CVXM350Doc;

enum class ViewKind { MainView, CaptionView };

class CMultiDocTemplate
{
public:
    explicit CMultiDocTemplate(UINT nIdResource);
    ~CMultiDocTemplate();

    UINT GetResourceId() const { return m_nIdResource; }

    // A new, empty document in a new child frame of the main frame with the main view,
    // initially updated and shown maximised.
    CVXM350Doc* OpenDocumentFile(CMainFrame* pMainFrame);

    CVXM350Doc* CreateNewDocument();
    CChildFrame* CreateNewFrame(CVXM350Doc* pDocument, ViewKind kind, CMainFrame* pMainFrame);
    void InitialUpdateFrame(CChildFrame* pFrame);

    // Closes the document and destroys its frame and view.
    void CloseDocument(CVXM350Doc* pDocument);
    void CloseAllDocuments();

    int GetDocumentCount() const { return static_cast<int>(m_documents.size()); }

private:
    UINT m_nIdResource;
    std::vector<std::unique_ptr<CVXM350Doc>> m_documents;
};
