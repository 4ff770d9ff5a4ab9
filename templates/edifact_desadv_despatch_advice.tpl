# UN/EDIFACT DESADV despatch advice message, in velmora's line syntax.
#
# An interchange may begin with a UNA service string advice or not: without UNA the default
# delimiters apply (+ between elements, : between components, ' after each segment, ? as
# release character). Each envelope level is closed by its trailer (UNZ, UNE, UNT); their
# counts are not written.
#
# Loops are levels without a trailer: a loop runs from its first segment to the first segment
# of the next loop (NAD party, TOD delivery terms, TDT transport, EQD equipment, CPS packing
# sequence, LIN line item, CNT summary) or to the UNT that ends the despatch advice. A loop
# cannot hold another loop, so the line items packed at a packing level follow it instead of
# nesting in it. A segment is written in the level open at that point when that level lists
# it, and left out otherwise. A trailer line belongs to the header line right before it, so
# the loops come before the UNH header, whose trailer UNT closes the message and the loop
# still open in it.
#
# "Xnn" in the comments is the element's position in segment X, "Xnn-m" the m-th component
# of that element: ItemNumber=LIN03-1 means the 1st component of the 3rd element of LIN.
HDTXT=<?xml version="1.0"?><EdifactInterchanges>
TLTXT=</EdifactInterchanges>

# UNA service string advice (only at the start of an interchange that changes the default
#   delimiters): its own characters set the component separator (4th byte), the element
#   separator (5th) and the segment terminator (9th) for the interchange that follows.
#   ComponentSeparator=UNA1, ElementSeparator=UNA2, DecimalMark=UNA3, ReleaseCharacter=UNA4,
#   RepetitionSeparator=UNA5 (a space when not used), SegmentTerminator=UNA6
HEA=UNA<ServiceStringAdvice>, SUB=P4, SEP=P5, TER=P9
RID=UNA, ComponentSeparator=(3,1), ElementSeparator=(4,1), DecimalMark=(5,1),
   ,ReleaseCharacter=(6,1), RepetitionSeparator=(7,1), SegmentTerminator=(8,1)

# UNB interchange header. The element separator is the 4th byte of the UNB and the component
#   separator the 9th (after the 4-letter syntax identifier), so both agree with a UNA before
#   it and are the defaults + and : without one. The segment terminator is the apostrophe,
#   character code 39 (see the README when a UNA declares another one); the release character
#   is ? everywhere.
#   ControlReference=UNB05 (attribute); SyntaxIdentifier=UNB01-1 (UNOA, UNOB, UNOC, ...),
#   SyntaxVersion=UNB01-2, SenderId=UNB02-1, SenderQualifier=UNB02-2 (14 EAN/GLN, ZZ mutually
#   defined, ...), RecipientId=UNB03-1, RecipientQualifier=UNB03-2, PreparationDate=UNB04-1,
#   PreparationTime=UNB04-2, ApplicationReference=UNB07, ProcessingPriority=UNB08,
#   AcknowledgementRequest=UNB09, AgreementId=UNB10, TestIndicator=UNB11 (1 test)
HEA=UNB<Interchange>, SEP=P4, SUB=P9, TER=39, RLS="?", ControlReference=F5
RID=UNB, SyntaxIdentifier=(1,0S), SyntaxVersion=(1,1S), SenderId=(2,0S),
   ,SenderQualifier=(2,1S), RecipientId=(3,0S), RecipientQualifier=(3,1S),
   ,PreparationDate=(4,0S), PreparationTime=(4,1S), ApplicationReference=F7,
   ,ProcessingPriority=F8, AcknowledgementRequest=F9, AgreementId=F10, TestIndicator=F11
TRA=UNZ

# UNG functional group header (optional): MessageGroupId=UNG01, ControlReference=UNG05
#   (attributes); ApplicationSenderId=UNG02-1, ApplicationSenderQualifier=UNG02-2,
#   ApplicationRecipientId=UNG03-1, ApplicationRecipientQualifier=UNG03-2,
#   PreparationDate=UNG04-1, PreparationTime=UNG04-2, ControllingAgency=UNG06,
#   MessageVersion=UNG07-1, MessageRelease=UNG07-2, AssociationCode=UNG07-3
HEA=UNG<FunctionalGroup>, MessageGroupId=F1, ControlReference=F5
RID=UNG, ApplicationSenderId=(2,0S), ApplicationSenderQualifier=(2,1S),
   ,ApplicationRecipientId=(3,0S), ApplicationRecipientQualifier=(3,1S),
   ,PreparationDate=(4,0S), PreparationTime=(4,1S), ControllingAgency=F6,
   ,MessageVersion=(7,0S), MessageRelease=(7,1S), AssociationCode=(7,2S)
TRA=UNE

# NAD party loop: Role=NAD01 (attribute: BY buyer, SU supplier, SE seller, DP delivery
#   party, IV invoicee, ...); PartyId=NAD02-1, CodeListQualifier=NAD02-2,
#   CodeListAgency=NAD02-3 (9 EAN/GLN, 91 assigned by seller, 92 by buyer),
#   NameAndAddress=NAD03-1 to NAD03-5 (unformatted lines), PartyName=NAD04-1 to NAD04-5,
#   Street=NAD05-1 to NAD05-4, City=NAD06, CountrySubEntity=NAD07-1, PostalCode=NAD08,
#   Country=NAD09
HEA=NAD<Party>, Role=F1
RID=NAD, PartyId=(2,0S), CodeListQualifier=(2,1S), CodeListAgency=(2,2S),
   ,NameAndAddress=(3,0S), NameAndAddress=(3,1S), NameAndAddress=(3,2S),
   ,NameAndAddress=(3,3S), NameAndAddress=(3,4S), PartyName=(4,0S), PartyName=(4,1S),
   ,PartyName=(4,2S), PartyName=(4,3S), PartyName=(4,4S), Street=(5,0S), Street=(5,1S),
   ,Street=(5,2S), Street=(5,3S), City=F6, CountrySubEntity=(7,0S), PostalCode=F8, Country=F9
# LOC place/location: Qualifier=LOC01 (7 place of delivery, 11 place of discharge, ...),
#   LocationId=LOC02-1, CodeListQualifier=LOC02-2, CodeListAgency=LOC02-3, LocationName=LOC02-4
RID=LOC<Location>, Qualifier=F1, LocationId=(2,0S), CodeListQualifier=(2,1S),
   ,CodeListAgency=(2,2S), LocationName=(2,3S)
# RFF reference: Qualifier=RFF01-1 (ON order number, VA VAT number, DQ despatch advice,
#   ...), Value=RFF01-2, LineNumber=RFF01-3
RID=RFF<Reference>, Qualifier=(1,0S), Value=(1,1S), LineNumber=(1,2S)
# DTM date/time/period: Qualifier=DTM01-1 (137 document date, 2 delivery requested, 171
#   reference date, ...), Value=DTM01-2, Format=DTM01-3 (102 CCYYMMDD, 203 CCYYMMDDHHMM)
RID=DTM<DateTime>, Qualifier=(1,0S), Value=(1,1S), Format=(1,2S)
# CTA contact: FunctionCode=CTA01 (IC information contact, PD purchasing, ...),
#   ContactId=CTA02-1, ContactName=CTA02-2
RID=CTA<Contact>, FunctionCode=F1, ContactId=(2,0S), ContactName=(2,1S)
# COM communication: Number=COM01-1, Qualifier=COM01-2 (TE telephone, EM e-mail, FX fax)
RID=COM<Communication>, Number=(1,0S), Qualifier=(1,1S)

# TOD terms of delivery loop: FunctionCode=TOD01, PaymentMethod=TOD02, TermsCode=TOD03-1
#   (Incoterms: EXW, FCA, DDP, ...), Description=TOD03-4
HEA=TOD<DeliveryTerms>
RID=TOD, FunctionCode=F1, PaymentMethod=F2, TermsCode=(3,0S), Description=(3,3S)
# LOC place/location: Qualifier=LOC01 (7 place of delivery, 11 place of discharge, ...),
#   LocationId=LOC02-1, CodeListQualifier=LOC02-2, CodeListAgency=LOC02-3, LocationName=LOC02-4
RID=LOC<Location>, Qualifier=F1, LocationId=(2,0S), CodeListQualifier=(2,1S),
   ,CodeListAgency=(2,2S), LocationName=(2,3S)
# FTX free text: SubjectCode=FTX01 (AAI general, PUR purchasing, ...), FunctionCode=FTX02,
#   TextReference=FTX03-1, Text=FTX04-1 to FTX04-5, Language=FTX05
RID=FTX<FreeText>, SubjectCode=F1, FunctionCode=F2, TextReference=(3,0S), Text=(4,0S),
   ,Text=(4,1S), Text=(4,2S), Text=(4,3S), Text=(4,4S), Language=F5

# TDT transport loop: StageQualifier=TDT01 (attribute: 20 main carriage, ...);
#   ConveyanceReference=TDT02, ModeCode=TDT03-1 (30 road, 10 sea, 40 air, ...),
#   MeansCode=TDT04-1, CarrierId=TDT05-1, CarrierName=TDT05-4
HEA=TDT<Transport>, StageQualifier=F1
RID=TDT, ConveyanceReference=F2, ModeCode=(3,0S), MeansCode=(4,0S), CarrierId=(5,0S),
   ,CarrierName=(5,3S)
# LOC place/location: Qualifier=LOC01 (7 place of delivery, 11 place of discharge, ...),
#   LocationId=LOC02-1, CodeListQualifier=LOC02-2, CodeListAgency=LOC02-3, LocationName=LOC02-4
RID=LOC<Location>, Qualifier=F1, LocationId=(2,0S), CodeListQualifier=(2,1S),
   ,CodeListAgency=(2,2S), LocationName=(2,3S)
# DTM date/time/period: Qualifier=DTM01-1 (137 document date, 2 delivery requested, 171
#   reference date, ...), Value=DTM01-2, Format=DTM01-3 (102 CCYYMMDD, 203 CCYYMMDDHHMM)
RID=DTM<DateTime>, Qualifier=(1,0S), Value=(1,1S), Format=(1,2S)
# PCD percentage details: Qualifier=PCD01-1 (12 discount, 3 allowance, ...),
#   Percentage=PCD01-2
RID=PCD<Percentage>, Qualifier=(1,0S), Percentage=(1,1S)

# EQD equipment loop: Qualifier=EQD01 (attribute: TE trailer, CN container, ...);
#   EquipmentId=EQD02-1
HEA=EQD<Equipment>, Qualifier=F1
RID=EQD, EquipmentId=(2,0S)
# MEA measurements: PurposeQualifier=MEA01 (PD physical dimensions, AAE measurement, ...),
#   DimensionCode=MEA02-1 (LN length, WD width, HT height, AAB gross weight, ...),
#   Unit=MEA03-1, Value=MEA03-2
RID=MEA<Measurement>, PurposeQualifier=F1, DimensionCode=(2,0S), Unit=(3,0S), Value=(3,1S)
# SEL seal number: SealNumber=SEL01, SealingParty=SEL02-1
RID=SEL<Seal>, SealNumber=F1, SealingParty=(2,0S)

# CPS consignment packing sequence loop: Id=CPS01, ParentId=CPS02, PackagingLevel=CPS03
#   (1 inner, 3 outer, 4 no packaging hierarchy) (attributes). The levels come one after the
#   other in the order of the file; ParentId names the level each one belongs to, and the
#   line items packed at a level follow it.
HEA=CPS<PackingSequence>, Id=F1, ParentId=F2, PackagingLevel=F3
# FTX free text: SubjectCode=FTX01 (AAI general, PUR purchasing, ...), FunctionCode=FTX02,
#   TextReference=FTX03-1, Text=FTX04-1 to FTX04-5, Language=FTX05
RID=FTX<FreeText>, SubjectCode=F1, FunctionCode=F2, TextReference=(3,0S), Text=(4,0S),
   ,Text=(4,1S), Text=(4,2S), Text=(4,3S), Text=(4,4S), Language=F5
# PAC package: Count=PAC01, PackagingLevel=PAC02-1, PackageType=PAC03-1 (201 pallet,
#   CT carton, PX pallet, ...)
RID=PAC<Package>, Count=F1, PackagingLevel=(2,0S), PackageType=(3,0S)
# MEA measurements: PurposeQualifier=MEA01 (PD physical dimensions, AAE measurement, ...),
#   DimensionCode=MEA02-1 (LN length, WD width, HT height, AAB gross weight, ...),
#   Unit=MEA03-1, Value=MEA03-2
RID=MEA<Measurement>, PurposeQualifier=F1, DimensionCode=(2,0S), Unit=(3,0S), Value=(3,1S)
# QTY quantity: Qualifier=QTY01-1 (21 ordered, 47 invoiced, 12 despatched, 59 units per
#   pack, ...), Value=QTY01-2, Unit=QTY01-3 (PCE piece, KGM kilogram, ...)
RID=QTY<Quantity>, Qualifier=(1,0S), Value=(1,1S), Unit=(1,2S)
# PCI package identification: MarkingInstructions=PCI01 (33E SSCC label, ...),
#   Marks=PCI02-1 to PCI02-3
RID=PCI<PackageIdentification>, MarkingInstructions=F1, Marks=(2,0S), Marks=(2,1S),
   ,Marks=(2,2S)
# RFF reference: Qualifier=RFF01-1 (ON order number, VA VAT number, DQ despatch advice,
#   ...), Value=RFF01-2, LineNumber=RFF01-3
RID=RFF<Reference>, Qualifier=(1,0S), Value=(1,1S), LineNumber=(1,2S)
# DTM date/time/period: Qualifier=DTM01-1 (137 document date, 2 delivery requested, 171
#   reference date, ...), Value=DTM01-2, Format=DTM01-3 (102 CCYYMMDD, 203 CCYYMMDDHHMM)
RID=DTM<DateTime>, Qualifier=(1,0S), Value=(1,1S), Format=(1,2S)
# GIN goods identity number: Qualifier=GIN01 (BJ SSCC, BN serial number, ...),
#   Id=GIN02-1, Id=GIN03-1
RID=GIN<GoodsIdentity>, Qualifier=F1, Id=(2,0S), Id=(3,0S)

# LIN line item loop: LineNumber=LIN01 (attribute); ActionCode=LIN02, ItemNumber=LIN03-1,
#   ItemNumberType=LIN03-2 (EN EAN/GTIN, SRV, IN buyer's item, ...), SubLineIndicator=LIN04-1,
#   ParentLineNumber=LIN04-2, ConfigurationLevel=LIN05
HEA=LIN<LineItem>, LineNumber=F1
RID=LIN, ActionCode=F2, ItemNumber=(3,0S), ItemNumberType=(3,1S), SubLineIndicator=(4,0S),
   ,ParentLineNumber=(4,1S), ConfigurationLevel=F5
# PIA additional product id: FunctionCode=PIA01 (1 additional, 5 product id); ProductId:
#   Number=PIA02-1 to PIA06-1, Type=PIA02-2 to PIA06-2 (SA supplier's, BP buyer's, IN
#   buyer's item, ...)
RID=PIA<AdditionalProductId>, FunctionCode=F1, ProductId=[Number=(2,0S), Type=(2,1S)],
   ,ProductId=[Number=(3,0S), Type=(3,1S)], ProductId=[Number=(4,0S), Type=(4,1S)]
# IMD item description: FormatCode=IMD01 (F free-form, C coded), CharacteristicCode=IMD02-1,
#   DescriptionCode=IMD03-1, Description=IMD03-4, Description=IMD03-5
RID=IMD<ItemDescription>, FormatCode=F1, CharacteristicCode=(2,0S), DescriptionCode=(3,0S),
   ,Description=(3,3S), Description=(3,4S)
# MEA measurements: PurposeQualifier=MEA01 (PD physical dimensions, AAE measurement, ...),
#   DimensionCode=MEA02-1 (LN length, WD width, HT height, AAB gross weight, ...),
#   Unit=MEA03-1, Value=MEA03-2
RID=MEA<Measurement>, PurposeQualifier=F1, DimensionCode=(2,0S), Unit=(3,0S), Value=(3,1S)
# QTY quantity: Qualifier=QTY01-1 (21 ordered, 47 invoiced, 12 despatched, 59 units per
#   pack, ...), Value=QTY01-2, Unit=QTY01-3 (PCE piece, KGM kilogram, ...)
RID=QTY<Quantity>, Qualifier=(1,0S), Value=(1,1S), Unit=(1,2S)
# ALI additional information: OriginCountry=ALI01, DutyRegimeCode=ALI02,
#   SpecialCondition=ALI03
RID=ALI<AdditionalInformation>, OriginCountry=F1, DutyRegimeCode=F2, SpecialCondition=F3
# GIN goods identity number: Qualifier=GIN01 (BJ SSCC, BN serial number, ...),
#   Id=GIN02-1, Id=GIN03-1
RID=GIN<GoodsIdentity>, Qualifier=F1, Id=(2,0S), Id=(3,0S)
# DLM delivery limitations: BackOrder=DLM01, InstructionCode=DLM02-1
RID=DLM<DeliveryLimitation>, BackOrder=F1, InstructionCode=(2,0S)
# DTM date/time/period: Qualifier=DTM01-1 (137 document date, 2 delivery requested, 171
#   reference date, ...), Value=DTM01-2, Format=DTM01-3 (102 CCYYMMDD, 203 CCYYMMDDHHMM)
RID=DTM<DateTime>, Qualifier=(1,0S), Value=(1,1S), Format=(1,2S)
# FTX free text: SubjectCode=FTX01 (AAI general, PUR purchasing, ...), FunctionCode=FTX02,
#   TextReference=FTX03-1, Text=FTX04-1 to FTX04-5, Language=FTX05
RID=FTX<FreeText>, SubjectCode=F1, FunctionCode=F2, TextReference=(3,0S), Text=(4,0S),
   ,Text=(4,1S), Text=(4,2S), Text=(4,3S), Text=(4,4S), Language=F5
# MOA monetary amount: Qualifier=MOA01-1 (203 line amount, 77 invoice total, 79 total
#   line items, 124 tax, 125 taxable, 86 message total, ...), Amount=MOA01-2,
#   Currency=MOA01-3
RID=MOA<MonetaryAmount>, Qualifier=(1,0S), Amount=(1,1S), Currency=(1,2S)
# RFF reference: Qualifier=RFF01-1 (ON order number, VA VAT number, DQ despatch advice,
#   ...), Value=RFF01-2, LineNumber=RFF01-3
RID=RFF<Reference>, Qualifier=(1,0S), Value=(1,1S), LineNumber=(1,2S)
# PCI package identification: MarkingInstructions=PCI01 (33E SSCC label, ...),
#   Marks=PCI02-1 to PCI02-3
RID=PCI<PackageIdentification>, MarkingInstructions=F1, Marks=(2,0S), Marks=(2,1S),
   ,Marks=(2,2S)

# CNT control total: the summary starts here. Qualifier=CNT01-1 (2 number of lines, 1 sum
#   of quantities, ...), Value=CNT01-2
HEA=CNT<Summary>
RID=CNT, Qualifier=(1,0S), Value=(1,1S)

# UNH message header: MessageReference=UNH01 (attribute); MessageType=UNH02-1 (DESADV),
#   MessageVersion=UNH02-2 (D), MessageRelease=UNH02-3 (96A, 01B, ...),
#   ControllingAgency=UNH02-4 (UN), AssociationCode=UNH02-5 (EAN008, ...),
#   CommonAccessReference=UNH03
HEA=UNH<DespatchAdvice>, MessageReference=F1
RID=UNH, MessageType=(2,0S), MessageVersion=(2,1S), MessageRelease=(2,2S),
   ,ControllingAgency=(2,3S), AssociationCode=(2,4S), CommonAccessReference=F3
# BGM beginning of message: DocumentNameCode=BGM01-1 (351 despatch advice, ...),
#   DespatchAdviceNumber=BGM02-1, MessageFunctionCode=BGM03 (9 original, 5 replace,
#   1 cancellation, ...), ResponseTypeCode=BGM04
RID=BGM<DocumentIdentification>, DocumentNameCode=(1,0S), DespatchAdviceNumber=(2,0S),
   ,MessageFunctionCode=F3, ResponseTypeCode=F4
# DTM date/time/period: Qualifier=DTM01-1 (137 document date, 2 delivery requested, 171
#   reference date, ...), Value=DTM01-2, Format=DTM01-3 (102 CCYYMMDD, 203 CCYYMMDDHHMM)
RID=DTM<DateTime>, Qualifier=(1,0S), Value=(1,1S), Format=(1,2S)
# ALI additional information: OriginCountry=ALI01, DutyRegimeCode=ALI02,
#   SpecialCondition=ALI03
RID=ALI<AdditionalInformation>, OriginCountry=F1, DutyRegimeCode=F2, SpecialCondition=F3
# MEA measurements: PurposeQualifier=MEA01 (PD physical dimensions, AAE measurement, ...),
#   DimensionCode=MEA02-1 (LN length, WD width, HT height, AAB gross weight, ...),
#   Unit=MEA03-1, Value=MEA03-2
RID=MEA<Measurement>, PurposeQualifier=F1, DimensionCode=(2,0S), Unit=(3,0S), Value=(3,1S)
# MOA monetary amount: Qualifier=MOA01-1 (203 line amount, 77 invoice total, 79 total
#   line items, 124 tax, 125 taxable, 86 message total, ...), Amount=MOA01-2,
#   Currency=MOA01-3
RID=MOA<MonetaryAmount>, Qualifier=(1,0S), Amount=(1,1S), Currency=(1,2S)
# RFF reference: Qualifier=RFF01-1 (ON order number, VA VAT number, DQ despatch advice,
#   ...), Value=RFF01-2, LineNumber=RFF01-3
RID=RFF<Reference>, Qualifier=(1,0S), Value=(1,1S), LineNumber=(1,2S)
TRA=UNT
